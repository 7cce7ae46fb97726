#pragma once
// Turns the screen's whole UI input off while any input-blocking process is registered.
//
//   GlobalInputBlocker blocker;
//   blocker._globalInputBlocked = &registry.Get<ProcessesVariable>("GlobalInputBlocked");
//   blocker._eventSystem = &uiInput;   // the scene's input dispatcher
//   blocker.OnEnable();                // follows the registry until OnDisable
#include "foundation/ProcessesVariable.h"
#include "foundation/Subscription.h"

namespace kestro {

// What the blocker switches: the UI input dispatcher of the scene implements it.
class IUIInputDispatcher {
  public:
    virtual ~IUIInputDispatcher() = default;
    virtual void SetInputEnabled(bool enabled) = 0;
};

class GlobalInputBlocker {
  public:
    Required<ProcessesVariable> _globalInputBlocked{"_globalInputBlocked"};
    Required<IUIInputDispatcher> _eventSystem{"_eventSystem"};

    // Subscribes and applies the registry's current state at once, so processes added before the blocker
    // was enabled still block.
    void OnEnable();
    void OnDisable();
    void OnProcessesChanged();

  private:
    Subscription subscription_;
};

}  // namespace kestro
