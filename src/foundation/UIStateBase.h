#pragma once
// UI states: one data asset per screen or popup, named after the place of the navigation it stands for
// (the name is what analytics and the logs show). A state is entered only through Activate, which asks
// its UISystem to change state.
//
//   auto& home = registry.Create<UIState>("UIState_Home");
//   home._system = &uiSystem;
//   home.Activate();
#include "engine/FrameLoop.h"
#include "foundation/Asset.h"
#include "foundation/Subscription.h"

namespace kestro {

class UISystem;

class UIStateBase : public Asset {
  public:
    Required<UISystem> _system{"_system"};
    UISystem* System() const { return _system; }
    void Activate();
    // Heard instead of the navigation's back move when the back key goes down while this state is
    // focused: a screen that asks before it is left, as its own back button does. No listener: the
    // back key is a back move.
    ListenerList<> onBackKey;
};

// A screen.
class UIState : public UIStateBase {
  public:
    // Enters the state after `delay` seconds of game time.
    void ActivateDelayed(float delay);
};

// A popup: it covers screens without closing them.
class UIStatePopup : public UIStateBase {};

// A popup that leaves already open popups open.
class UIStatePassivePopup : public UIStatePopup {};

// Kind tests: a passive popup is also a popup; only the exact screen class is a screen.
bool IsPopup(const UIStateBase* state);
bool IsScreen(const UIStateBase* state);
bool IsPassivePopupExactly(const UIStateBase* state);

}  // namespace kestro
