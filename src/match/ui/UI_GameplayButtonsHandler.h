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
    Required<engine::Node> _particles1{"_particles1"};
    Required<engine::Node> _particles2{"_particles2"};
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

    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<SaveSystem> _saveSystem{"_saveSystem"};
    Required<GameModeBase> _gameModeLocalMultiplayer{"_gameModeLocalMultiplayer"};
    Required<SimpleEventOrdered> _onGameplayStarted{"_onGameplayStarted"};
    Required<IntEvent> _onPlayerChanged{"_onPlayerChanged"};
    Required<ItemResource> _diceResource{"_diceResource"};
    Required<BoolVariable> _showBonusButtons{"_showBonusButtons"};
    Required<IntVariable> _bonusRollAmount{"_bonusRollAmount"};
    Required<IntVariable> _bonusRollStartVariable{"_bonusRollStartVariable"};
    Required<IntVariable> _restartTurnStartVariable{"_restartTurnStartVariable"};
    Required<IntVariable> _restartTurnLimit{"_restartTurnLimit"};
    Required<BoolVariable> _outOfDiceOfferEnabled{"_outOfDiceOfferEnabled"};
    Required<IntVariable> _outOfDiceOfferFrequency{"_outOfDiceOfferFrequency"};  // hours
    Required<DateTimeVariable> _shownOutOfDiceDate{"_shownOutOfDiceDate"};
    Required<IntVariable> _currentPlayerIndex{"_currentPlayerIndex"};
    Required<IntVariable> _turnVariable{"_turnVariable"};
    Required<engine::Button> _rollButton{"_rollButton"};
    Required<engine::Node> _playButton{"_playButton"};
    Required<engine::Node> _firstRollButton{"_firstRollButton"};
    Required<engine::Node> _bonusRollButton{"_bonusRollButton"};
    Required<engine::Node> _restartTurnButton{"_restartTurnButton"};
    Required<engine::Node> _getMoreRollsButton{"_getMoreRollsButton"};
    // None: the offer shows without the circling emitters.
    Optional<UI_BonusRollButtonAnimation> _bonusRollButtonAnimation{"_bonusRollButtonAnimation"};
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
