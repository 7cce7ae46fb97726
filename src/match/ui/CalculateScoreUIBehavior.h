#pragma once
// One score-card cell: previews the score the current dice would give, lets the local player select its
// category with a tap (the selection event; the hub records it and switches the play button on),
// highlights the selection and shows the committed score. Three looks: idle, selected, committed.
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Selectable.h"
#include "foundation/AudioSystem.h"
#include "foundation/ButtonElement.h"
#include "foundation/Events.h"
#include "foundation/Haptics.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"
#include "match/MatchEvents.h"

namespace kestro {

class DiceRollSystem;
class GameModeBase;
class GameplayHandler;
class ScoreCalculationBase;

class CalculateScoreUIBehavior : public ButtonElement {
  public:
    IntVariable* _showScoreVariable = nullptr;  // 1: the current player's empty cells preview every roll
    DiceRollSystem* _diceRollSystem = nullptr;
    GameModeBase* _gameModeLocalMultiplayer = nullptr;
    BoolVariable* _isTutorialActive = nullptr;
    IntVariable* _inputBlocked = nullptr;
    AudioData* _boardSelectSFX = nullptr;
    SimpleEvent* _onUpdateBoardScores = nullptr;
    HapticData* _onSelectHaptic = nullptr;
    engine::Node* _defaultContainer = nullptr;
    engine::Node* _selectContainer = nullptr;
    engine::Node* _playedContainer = nullptr;
    engine::Text* _selectScoreValue = nullptr;
    engine::Text* _normalScoreValue = nullptr;
    engine::Text* _playedScoreValue = nullptr;
    ScoreCalculationBase* _scoreCalculationBase = nullptr;
    GameplayHandler* _gameplayHandler = nullptr;
    ScoreCalculationChangedEvent* _onScoreCalculationChanged = nullptr;
    SimpleEvent* _onTotalScoreChanged = nullptr;
    SimpleEvent* _onDiceRollCompleted = nullptr;
    SimpleEvent* _onGameSetupComplete = nullptr;
    IntEvent* _onCurrentPlayerChanged = nullptr;
    IntVariable* _currentPlayerIndex = nullptr;
    int PlayerIndex = -1;

    // The cell button's click: selects the category when allowed.
    void CalculateScore();
    void OnButtonClick() override { CalculateScore(); }

    void ScoreCalculationChanged(ScoreCalculationBase* selected);
    void OnDiceRollCompleted();
    void GameSetupComplete();
    void PlayerChanged(int player);
    void CheckUpdate();
    void UpdateScores();

    void UpdateScoreText(ScoreCalculationBase* selected);
    void CheckPlayed();
    void Reset();
    void ResetView();

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Button* Button();
    bool IsOpponentCell() const;
    bool IsCurrentPlayer() const;
    bool AnyDieBlank() const;
    int Slot() const;
    int PlayerCount() const;
    int ShowScore() const;
    static void SetActive(engine::Node* node, bool on);
    static void SetActive(engine::Text* text, bool on);
    static void SetText(engine::Text* text, const std::string& value);

    engine::Button* _button = nullptr;
    SubscriptionBag subs_;
};

}  // namespace kestro
