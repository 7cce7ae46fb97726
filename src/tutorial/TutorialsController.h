#pragma once
// Starts the first-match tutorial and tells the rest of the game whether a tutorial runs and whether
// the current match is the tutorial's. Both flags are cleared whenever the systems start, so a flag
// left set by an interrupted run never survives it.
//
//   controller._tutorialSystem = &firstMatch;   // the tutorial content wires it
//   controller.StartTutorial();                  // start-up, for a player who never finished it
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/UIStateBase.h"
#include "foundation/Variables.h"

namespace kestro {

class TutorialBase;

class TutorialsController : public Asset {
  public:
    // Shared with the tutorial system: false once the systems have started, true while it runs.
    Required<BoolVariable> _isTutorialActive{"_isTutorialActive"};
    Required<SimpleEvent> _onSystemsInitialized{"_onSystemsInitialized"};
    // Where the player goes when no tutorial is wired (a shell without the tutorial's content).
    Required<UIStateBase> _homeState{"_homeState"};
    // The first-match tutorial; the tutorial's content wires it.
    Optional<TutorialBase> _tutorialSystem{"_tutorialSystem"};
    // Held in memory only: the match being played (or just finished) is the tutorial's. The save reads it.
    Required<BoolVariable> _isTutorialMatch{"_isTutorialMatch"};
    // Fired when the player has done what a tooltip step asks; the hand and the panel hear it.
    ListenerList<> onTutorialProgressMade;

    void StartTutorial();
    void OnSystemsInitialized();
    void SetTutorialMatch(bool value);
    bool IsTutorialMatch() const { return _isTutorialMatch->Value(); }
    void OnEnable() override;
    void OnDisable() override;

  private:
    Subscription initSub_;
};

}  // namespace kestro
