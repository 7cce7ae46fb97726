#pragma once
// Turns the whole UI input off while any input-blocking process is registered. Foundation content
// creates the one blocker of the run, so every screen of every scene follows the registry.
//
//   auto& blocker = registry.Create<GlobalInputBlocker>("GlobalInputBlocker");
//   blocker._globalInputBlocked = &registry.Get<ProcessesVariable>("GlobalInputBlocked");
//   blocker._eventSystem = &registry.Create<EventSystemInputSwitch>("UIInputSwitch", scene.Events());
//   // follows the registry from OnEnable until OnDisable
#include "engine/scene/EventSystem.h"
#include "foundation/Asset.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/Subscription.h"

namespace kestro {

// What the blocker switches.
class IUIInputDispatcher {
  public:
    virtual ~IUIInputDispatcher() = default;
    virtual void SetInputEnabled(bool enabled) = 0;
};

// The engine scene's input dispatcher as the blocker's switch.
class EventSystemInputSwitch : public Asset, public IUIInputDispatcher {
  public:
    explicit EventSystemInputSwitch(engine::EventSystem& events) : events_(events) {}
    void SetInputEnabled(bool enabled) override { events_.inputEnabled = enabled; }

  private:
    engine::EventSystem& events_;
};

class GlobalInputBlocker : public Asset {
  public:
    Required<ProcessesVariable> _globalInputBlocked{"_globalInputBlocked"};
    Required<IUIInputDispatcher> _eventSystem{"_eventSystem"};

    // Subscribes and applies the registry's current state at once, so processes added before the blocker
    // was enabled still block.
    void OnEnable() override;
    void OnDisable() override;
    void OnProcessesChanged();

  private:
    Subscription subscription_;
};

}  // namespace kestro
