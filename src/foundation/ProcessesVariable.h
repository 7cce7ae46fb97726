#pragma once
// The registry of named running processes that block the player's input.
//
//   blocker.AddProcess("free_dice_collect");            // input is blocked from here...
//   blocker.RemoveProcess("free_dice_collect");         // ...until the last hold is released
//   blocker.AddProcess("interstitial", 1, 30.0f);       // a watchdog frees it after 30 s if forgotten
//
// Each name counts its holds, so overlapping operations release input only when the last one ends.
// Listeners run synchronously, inside the call that changed the registry. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FrameLoop.h"
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"

namespace kestro {

struct Subprocess {
    int Amount = 0;
    int Hash = 0;
    // The entry's watchdog, when it was added with a predicted duration (0: none).
    uint64_t watchdogId = 0;
    engine::TimerHandle watchdog;
};

struct Process {
    std::string Name;
    std::vector<Subprocess> Subprocesses;  // oldest first

    int TotalAmount() const;
};

class ProcessesVariable : public Asset {
  public:
    // Raising it empties the registry (asset data; may be absent).
    Required<SimpleEvent> _whenToInitialize{"_whenToInitialize"};

    ProcessesVariable() = default;
    ~ProcessesVariable() override;
    ProcessesVariable(const ProcessesVariable&) = delete;
    ProcessesVariable& operator=(const ProcessesVariable&) = delete;

    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] Subscription Subscribe(std::function<void()> callback) {
        return _onProcessesChanged.Add(std::move(callback));
    }

    // Holds `processName` `amount` times. A predicted duration (seconds of game time) arms a watchdog that
    // removes the entry, with an error, if it is still there when the time is up. Entries added with the same
    // `hashStr` share one identity.
    void AddProcess(std::string_view processName, int amount = 1, std::optional<float> predictedDuration = {},
                    std::optional<std::string_view> hashStr = {});
    // Releases `amount` holds, oldest entries first. A name that is not held is ignored.
    void RemoveProcess(std::string_view processName, int amount = 1);
    // Removes the one entry with that identity; nothing happens when it is absent.
    void RemoveProcessByHash(std::string_view processName, std::string_view hashStr);
    void RemoveProcessByHash(std::string_view processName, int hash);

    bool IsEmpty() const { return processes.empty(); }
    // Held names in the order they were first added.
    const std::vector<Process>& Processes() const { return processes; }
    const Process* Find(std::string_view processName) const;
    // Sum of the holds of a name; 0 when it is not held.
    int HeldAmount(std::string_view processName) const;

    // The identity AddProcess gives to a text: equal texts give equal identities within one run.
    static int HashText(std::string_view text);

    // Empties the registry and tells the listeners, so that a reset never leaves input blocked.
    void Reset();

  private:
    Process* FindMutable(std::string_view processName);
    void DropIfEmpty(std::vector<Process>::iterator it);
    void OnWatchdog(uint64_t watchdogId);
    void CancelWatchdog(const Subprocess& entry);
    void Notify() { _onProcessesChanged.Raise(); }

    std::vector<Process> processes;
    int _hashCounter = 0;
    uint64_t lastWatchdogId_ = 0;
    ListenerList<> _onProcessesChanged;
    Subscription initializeSubscription_;
};

}  // namespace kestro
