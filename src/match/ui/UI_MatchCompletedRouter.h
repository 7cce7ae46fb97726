#pragma once
// Until the results sequence exists, a completed match goes back to the home screen: the totals are
// logged on the game's channel and, after `_delay` seconds (the last commit's animation), the home state
// opens. Only a match the match screen shows is routed.
#include "engine/FrameLoop.h"
#include "engine/scene/Node.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"

namespace kestro {

class GameplayHandler;
class InterstitialsAdsHandler;
class UIBehaviour;
class UIStateBase;

class UI_MatchCompletedRouter : public engine::Component {
  public:
    Required<SimpleEvent> _onMatchCompleted{"_onMatchCompleted"};
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<UIStateBase> _homeState{"_homeState"};
    Required<UIBehaviour> _matchScreen{"_matchScreen"};  // routes only while it is open
    float _delay = 1.0f;
    // On its way home a finished match asks for the "level_complete" interstitial (none: straight home).
    Optional<InterstitialsAdsHandler> _interstitials{"_interstitials"};

    void OnMatchCompleted();
    // "Match completed (solo): Ann 187" and so on, one name and total per player.
    std::string TotalsLine() const;

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    Subscription sub_;
    engine::FrameLoop* loop_ = nullptr;
};

}  // namespace kestro
