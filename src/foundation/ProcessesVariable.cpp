/*
 * Keeps a list of named processes, each holding its entries oldest first, and tells listeners
 * after each add or removal that goes through. Adding appends an entry and may arm a timer;
 * entries leave by amount, by hash or when that timer fires. A name leaves the list with its last
 * entry, so an empty list means nothing is held. Timers need the game context, so they are armed
 * and cancelled only while the asset is registered.
 */
#include "foundation/ProcessesVariable.h"

#include <algorithm>
#include <cmath>

#include "foundation/GameContext.h"

namespace kestro {

// Sums in 64 bits and clamps, so two holds of 2,000,000,000 give 2,147,483,647 and not a negative
// number.
int Process::TotalAmount() const {
    int64_t total = 0;
    for (const auto& s : Subprocesses) total += s.Amount;
    return int(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

ProcessesVariable::~ProcessesVariable() = default;

void ProcessesVariable::OnEnable() {
    if (_whenToInitialize) initializeSubscription_ = _whenToInitialize->Subscribe([this] { Reset(); });
}

// The holds outlive a disable, but their watchdogs do not. Clearing id and handle leaves
// CancelWatchdog nothing to cancel later; real ids start at 1, so 0 matches no timer.
void ProcessesVariable::OnDisable() {
    initializeSubscription_.Reset();
    Life().Reset();
    for (auto& p : processes)
        for (auto& s : p.Subprocesses) s.watchdogId = 0, s.watchdog = {};
}

int ProcessesVariable::HashText(std::string_view text) {
    // FNV-1a: stable for the whole run (and across runs), unlike std::hash.
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return int(h);
}

// The pointer goes into the vector and holds only until a process is added or erased.
Process* ProcessesVariable::FindMutable(std::string_view processName) {
    for (auto& p : processes)
        if (p.Name == processName) return &p;
    return nullptr;
}

const Process* ProcessesVariable::Find(std::string_view processName) const {
    for (const auto& p : processes)
        if (p.Name == processName) return &p;
    return nullptr;
}

int ProcessesVariable::HeldAmount(std::string_view processName) const {
    const Process* p = Find(processName);
    return p ? p->TotalAmount() : 0;
}

void ProcessesVariable::AddProcess(std::string_view processName, int amount,
                                   std::optional<float> predictedDuration,
                                   std::optional<std::string_view> hashStr) {
    if (amount < 1) {
        // A hold of zero or fewer would make later removals consume other features' holds.
        if (IsRegistered()) {
            std::string message = "AddProcess '" + std::string(processName) + "' with amount " +
                                  std::to_string(amount) + " ignored: the amount must be at least 1.";
            Context().logging.Core().Log([message] { return message; }, LogSeverity::Warning);
        }
        return;
    }
    if (predictedDuration && !std::isfinite(*predictedDuration)) {
        if (IsRegistered()) {
            std::string message = "AddProcess '" + std::string(processName) +
                                  "' has no usable predicted duration; it runs without a watchdog.";
            Context().logging.Core().Log([message] { return message; }, LogSeverity::Warning);
        }
        predictedDuration.reset();
    }

    Subprocess entry;
    entry.Amount = amount;
    // Without a text the entry takes the next counter value (0, 1, 2...), so it can still be told
    // from its neighbours.
    entry.Hash = hashStr ? HashText(*hashStr) : _hashCounter++;
    if (predictedDuration && IsRegistered()) {
        entry.watchdogId = ++lastWatchdogId_;
        // The timer captures an id, not a pointer, because entries move in their vector as others
        // come and go.
        uint64_t id = entry.watchdogId;
        entry.watchdog = Context().loop.CallAfter(
            std::max(0.0f, *predictedDuration), [this, id] { OnWatchdog(id); }, &Life());
    }

    if (Process* p = FindMutable(processName)) {
        p->Subprocesses.push_back(entry);
    } else {
        processes.push_back(Process{std::string(processName), {entry}});
    }
    Notify();
}

void ProcessesVariable::CancelWatchdog(const Subprocess& entry) {
    if (entry.watchdog && IsRegistered()) Context().loop.Cancel(entry.watchdog);
}

// May invalidate the iterator, so callers must not use it afterwards.
void ProcessesVariable::DropIfEmpty(std::vector<Process>::iterator it) {
    if (it->Subprocesses.empty()) processes.erase(it);
}

void ProcessesVariable::RemoveProcess(std::string_view processName, int amount) {
    auto it = std::find_if(processes.begin(), processes.end(),
                           [&](const Process& p) { return p.Name == processName; });
    if (it == processes.end()) return;

    auto& entries = it->Subprocesses;
    // With entries of 2 and 3, removing 4 consumes the first (left = 2) and cuts the second to 1,
    // which keeps its watchdog. An amount above the total empties the name and the rest is
    // dropped; zero or less removes nothing but still notifies.
    int64_t left = amount;
    size_t consumed = 0;
    while (left >= 1 && consumed < entries.size()) {
        Subprocess& oldest = entries[consumed];
        if (oldest.Amount > left) {
            oldest.Amount -= int(left);
            break;
        }
        left -= oldest.Amount;
        CancelWatchdog(oldest);
        ++consumed;
    }
    entries.erase(entries.begin(), entries.begin() + long(consumed));
    DropIfEmpty(it);
    Notify();
}

void ProcessesVariable::RemoveProcessByHash(std::string_view processName, std::string_view hashStr) {
    RemoveProcessByHash(processName, HashText(hashStr));
}

void ProcessesVariable::RemoveProcessByHash(std::string_view processName, int hash) {
    auto it = std::find_if(processes.begin(), processes.end(),
                           [&](const Process& p) { return p.Name == processName; });
    if (it == processes.end()) return;
    auto& entries = it->Subprocesses;
    auto entry =
        std::find_if(entries.begin(), entries.end(), [hash](const Subprocess& s) { return s.Hash == hash; });
    if (entry == entries.end()) return;
    CancelWatchdog(*entry);
    entries.erase(entry);
    DropIfEmpty(it);
    Notify();
}

void ProcessesVariable::OnWatchdog(uint64_t watchdogId) {
    for (auto it = processes.begin(); it != processes.end(); ++it) {
        auto& entries = it->Subprocesses;
        auto entry = std::find_if(entries.begin(), entries.end(),
                                  [watchdogId](const Subprocess& s) { return s.watchdogId == watchdogId; });
        if (entry == entries.end()) continue;
        // The text is built before the erase, since DropIfEmpty may destroy the process and its
        // name. The loop must then end, as its iterator may be gone.
        std::string message =
            "Process '" + it->Name + "' still exists after its predicted duration and will be removed.";
        entries.erase(entry);
        DropIfEmpty(it);
        Context().logging.Core().Error(std::move(message), LogSeverity::Error);
        Notify();
        return;
    }
}

// Notifies even if the registry was already empty. Ids are not restarted, so an old watchdog id
// cannot match an entry added later.
void ProcessesVariable::Reset() {
    Life().Reset();
    processes.clear();
    Notify();
}

}  // namespace kestro
