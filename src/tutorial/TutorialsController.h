#pragma once
// Starts the first-match tutorial and tells the rest of the game whether the current match is the
// tutorial's. Until the tutorial itself is part of the game, starting it sets its flags and sends the
// player to the home screen, so a new player is never left on the loading screen.
#include <functional>

#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/UIStateBase.h"
#include "foundation/Variables.h"

namespace kestro {

class TutorialsController : public Asset {
  public:
    // Shared with the tutorial system: false once the systems have started, true while it runs.
    Required<BoolVariable> _isTutorialActive{"_isTutorialActive"};
    Required<SimpleEvent> _onSystemsInitialized{"_onSystemsInitialized"};
    // Where the player goes while no tutorial system is wired.
    Required<UIStateBase> _homeState{"_homeState"};
    // The tutorial system's start of the first match; empty until the tutorial is wired.
    std::function<void()> startFirstMatchTutorial;
    // Held in memory only: the match being played (or just finished) is the tutorial's. The save reads it.
    Required<BoolVariable> _isTutorialMatch{"_isTutorialMatch"};

    void StartTutorial();
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetTutorialMatch(bool value);

    Subscription initSub_;
};

}  // namespace kestro
