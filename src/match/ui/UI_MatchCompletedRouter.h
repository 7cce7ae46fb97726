#pragma once
// Where a completed match goes: the totals are logged on the game's channel and, after `_delay` seconds
// (the last commit's animation), the results screen is asked to open; a game without one goes back to
// the home state. Only a match the match screen shows is routed.
#include "engine/FrameLoop.h"
#include "engine/scene/Node.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"

namespace kestro {

class GameplayHandler;
class UIBehaviour;
class UIStateBase;

class UI_MatchCompletedRouter : public engine::Component {
  public:
    Required<SimpleEvent> _onMatchCompleted{"_onMatchCompleted"};
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<UIStateBase> _homeState{"_homeState"};
    Required<UIBehaviour> _matchScreen{"_matchScreen"};  // routes only while it is open
    // Opens the results screen; none: home.
    Optional<SimpleEvent> _onShowResults{"_onShowResults"};
    float _delay = 1.0f;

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
