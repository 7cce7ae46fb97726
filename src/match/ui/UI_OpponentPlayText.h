#pragma once
// The line that announces which category the opponent is about to play and for how many points; it
// goes away halfway through the commit animation.
#include "engine/FrameLoop.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"
#include "match/MatchEvents.h"

namespace kestro {

class GameModeBase;
class GameplayHandler;
class LocalizationSystem;
class ScoreCalculationBase;

class UI_OpponentPlayText : public engine::Component {
  public:
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<GameModeBase> _gameModeLocalMultiplayer{"_gameModeLocalMultiplayer"};
    Required<DiceCombinationEvent> _onPlayScore{"_onPlayScore"};
    Required<ScoreCalculationChangedEvent> _onScoreCalculationChanged{"_onScoreCalculationChanged"};
    Required<FloatVariable> _playScoreAnimationDuration{"_playScoreAnimationDuration"};
    Required<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    Required<IntVariable> _currentPlayer{"_currentPlayer"};
    Required<engine::Text> _opponentText{"_opponentText"};
    int _playerIndex = 1;

    void OnScoreCalculationChanged(ScoreCalculationBase* selected);
    void OnPlayScore(const DiceCombinationData& key);
    // The announced score: 50 for five of a kind once the card holds a 50, else the category's own.
    int AnnouncedScore(const ScoreCalculationBase& selected) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    bool Acts() const;
    SubscriptionBag subs_;
    engine::FrameLoop* loop_ = nullptr;
};

}  // namespace kestro
