#pragma once
// The action area's state machine: which one of the five roll controls the local player sees (first
// roll, roll, bonus roll, restart turn, get more rolls), and the play button beside them.
//
//   r = 0 -> FirstRoll; at MaxRolls with boosters on: GetMoreRolls, BonusRoll or RestartTurn if their
//   conditions hold, else Roll (shown, not interactive).
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/Selectable.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class DiceRollSystem;
class GameModeBase;
class GameplayHandler;
class ItemResource;
class SaveSystem;

// Two emitters circling the bonus-roll button half a lap apart while it is offered.
class UI_BonusRollButtonAnimation : public engine::Component {
  public:
    float _rotateDuration = 1.6f;
    engine::Vec2 _cornerOffset{12, 12};
    engine::Node* _particles1 = nullptr;
    engine::Node* _particles2 = nullptr;
    bool _isAnimationPlaying = false;
    engine::SequencePtr _sequence;

    void StartAnimation();
    void StopAnimation() { Stop(); }
    void Play();
    void Stop();
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    void Build();
    engine::FrameLoop* loop_ = nullptr;
    engine::TimerHandle startCall_{};
};

class UI_GameplayButtonsHandler : public engine::Component {
  public:
    enum class RollButtonState { FirstRoll = 0, Roll = 1, BonusRoll = 2, RestartTurn = 3, GetMoreRolls = 4 };

    GameplayHandler* _gameplayHandler = nullptr;
    DiceRollSystem* _diceRollSystem = nullptr;
    SaveSystem* _saveSystem = nullptr;
    GameModeBase* _gameModeLocalMultiplayer = nullptr;
    SimpleEventOrdered* _onGameplayStarted = nullptr;
    IntEvent* _onPlayerChanged = nullptr;
    ItemResource* _diceResource = nullptr;
    BoolVariable* _showBonusButtons = nullptr;
    IntVariable* _bonusRollAmount = nullptr;
    IntVariable* _bonusRollStartVariable = nullptr;
    IntVariable* _restartTurnStartVariable = nullptr;
    IntVariable* _restartTurnLimit = nullptr;
    BoolVariable* _outOfDiceOfferEnabled = nullptr;
    IntVariable* _outOfDiceOfferFrequency = nullptr;  // hours
    DateTimeVariable* _shownOutOfDiceDate = nullptr;
    IntVariable* _currentPlayerIndex = nullptr;
    IntVariable* _turnVariable = nullptr;
    engine::Button* _rollButton = nullptr;
    engine::Node* _playButton = nullptr;
    engine::Node* _firstRollButton = nullptr;
    engine::Node* _bonusRollButton = nullptr;
    engine::Node* _restartTurnButton = nullptr;
    engine::Node* _getMoreRollsButton = nullptr;
    UI_BonusRollButtonAnimation* _bonusRollButtonAnimation = nullptr;
    RollButtonState _previousState = RollButtonState::FirstRoll;
    RollButtonState _state = RollButtonState::FirstRoll;

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    void OnGameplayStarted();
    void UpdateView();
    void OnRollChanged(int r);
    void OnPlayerChanged(int p);
    void TryUpdateOutOfDiceOfferShown();

    RollButtonState ComputeState(int r) const;
    bool ShouldShowBonusButtons(int r) const;
    bool GetMoreRollsCondition(int r) const;
    bool BonusRollCondition(int r) const;
    bool RestartTurnCondition(int r) const;

  private:
    bool IsLocalMode() const;
    int DiceBalance() const;
    int64_t UtcNow() const;
    void Apply();
    SubscriptionBag subs_;
    engine::FrameLoop* loop_ = nullptr;
    engine::TimerHandle loadWait_{};
};

}  // namespace kestro
