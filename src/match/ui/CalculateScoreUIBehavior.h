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
    // 1: the current player's empty cells preview every roll.
    Required<IntVariable> _showScoreVariable{"_showScoreVariable"};
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<GameModeBase> _gameModeLocalMultiplayer{"_gameModeLocalMultiplayer"};
    Required<BoolVariable> _isTutorialActive{"_isTutorialActive"};
    Required<IntVariable> _inputBlocked{"_inputBlocked"};
    Required<AudioData> _boardSelectSFX{"_boardSelectSFX"};
    Required<SimpleEvent> _onUpdateBoardScores{"_onUpdateBoardScores"};
    Optional<HapticData> _onSelectHaptic{"_onSelectHaptic"};  // none: the cell's tap plays no haptic
    Required<engine::Node> _defaultContainer{"_defaultContainer"};
    Required<engine::Node> _selectContainer{"_selectContainer"};
    Required<engine::Node> _playedContainer{"_playedContainer"};
    Required<engine::Text> _selectScoreValue{"_selectScoreValue"};
    Required<engine::Text> _normalScoreValue{"_normalScoreValue"};
    Required<engine::Text> _playedScoreValue{"_playedScoreValue"};
    Required<ScoreCalculationBase> _scoreCalculationBase{"_scoreCalculationBase"};
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<ScoreCalculationChangedEvent> _onScoreCalculationChanged{"_onScoreCalculationChanged"};
    Required<SimpleEvent> _onTotalScoreChanged{"_onTotalScoreChanged"};
    Required<SimpleEvent> _onDiceRollCompleted{"_onDiceRollCompleted"};
    Required<SimpleEvent> _onGameSetupComplete{"_onGameSetupComplete"};
    Required<IntEvent> _onCurrentPlayerChanged{"_onCurrentPlayerChanged"};
    Required<IntVariable> _currentPlayerIndex{"_currentPlayerIndex"};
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
