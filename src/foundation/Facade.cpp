#include "foundation/Facade.h"

#include <algorithm>

#include "engine/EngineLog.h"

namespace kestro {

FacadeEvent InitializerEvents::AllSystemsInitialized("AllSystemsInitialized");
FacadeEvent AppSubsystemEvents::FocusChanged("FocusChanged");
FacadeEvent AppSubsystemEvents::PauseChanged("PauseChanged");
FacadeEvent AppSubsystemEvents::Quit("Quit");

bool Subsystem::SupportsCommand(const Command& command) const {
    return std::find(Commands.begin(), Commands.end(), command.Group()) != Commands.end();
}

Facade::~Facade() {
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) (*it)->Dispose();
}

void Facade::AddSystem(std::unique_ptr<Subsystem> subsystem) {
    Subsystem& ref = *subsystem;
    owned_.push_back(std::move(subsystem));
    AddSystem(ref);
}

void Facade::AddSystem(Subsystem& subsystem) {
    systems_.push_back(&subsystem);
    subsystem.AddSupportedCommandGroups();
    subsystem.Initialize();
    for (auto& group : subsystem.Commands) {
        auto& list = CommandsLinker[group];
        list.insert(list.begin(), &subsystem);
    }
    if (SystemAdded) SystemAdded(subsystem);
}

const std::vector<Subsystem*>* Facade::Receivers(const Command& command) const {
    auto it = CommandsLinker.find(command.Group());
    return it == CommandsLinker.end() ? nullptr : &it->second;
}

bool Facade::HasReceiver(const Command& command) const {
    auto* r = Receivers(command);
    return r && !r->empty();
}

void Facade::ReportNoHandler(const Command& command) {
    CommandHasNoHandler error(command.Name());
    if (crash_) crash_->RecordException("CommandHasNoHandler", error.what(), "");
    throw error;
}

void Facade::NoReceiver(const Command& command) {
    if (!requests_.count(&command) || !unanswered_.insert(&command).second) return;
    if (UnansweredRequest) UnansweredRequest(command.Name());
}

void Facade::Execute(const Command& command, const std::any& parameters, bool requireReceiver) {
    auto* receivers = Receivers(command);
    if (!receivers || receivers->empty()) {
        NoReceiver(command);
        if (requireReceiver) ReportNoHandler(command);
        return;
    }
    // A copy: a receiver may register further subsystems.
    auto list = *receivers;
    for (Subsystem* s : list) s->ExecuteCommand(command, parameters);
}

std::any Facade::ExecuteFirst(const Command& command, const std::any& parameters, bool require) {
    auto* receivers = Receivers(command);
    if (!receivers || receivers->empty()) {
        NoReceiver(command);
        if (require) ReportNoHandler(command);
        return {};
    }
    return receivers->front()->ExecuteCommand(command, parameters);
}

void Facade::Notify(const FacadeEvent& event, const std::any& payload) {
    Observer& obs = EventsLinker[&event];
    // Pending subscriptions take effect now; removals already took effect when they were made.
    if (obs.notifying == 0) {
        std::erase_if(obs.subscribers, [](const Subscriber& s) { return s.removed; });
        for (auto& s : obs.pending) obs.subscribers.push_back(std::move(s));
        obs.pending.clear();
    }

    // By index, over the subscribers present when the notification began: a nested notification of the
    // same event neither adds nor erases entries while this one runs.
    ++obs.notifying;
    const size_t count = obs.subscribers.size();
    for (size_t i = 0; i < count; ++i) {
        Subscriber& s = obs.subscribers[i];
        if (s.removed) continue;
        auto action = s.action;
        if (s.singleUse) s.removed = true;
        action(payload);
    }
    if (--obs.notifying == 0) std::erase_if(obs.subscribers, [](const Subscriber& s) { return s.removed; });
    EventsHistory[&event].push_back(payload);
}

void Facade::AddSubscriber(const FacadeEvent& event, EventAction action, const void* holder, bool singleUse,
                           bool history) {
    Observer& obs = EventsLinker[&event];
    if (history) {
        auto past = EventsHistory[&event];
        for (auto& payload : past) {
            action(payload);
            if (singleUse) return;
        }
    }
    obs.pending.push_back({std::move(action), holder, singleUse});
}

void Facade::RemoveSubscribers(const FacadeEvent& event, const void* holder) {
    Observer& obs = EventsLinker[&event];
    // Marked now rather than queued: a queued removal would also drop a subscription the same holder
    // makes again before the next notification.
    std::erase_if(obs.pending, [holder](const Subscriber& s) { return s.holder == holder; });
    for (auto& s : obs.subscribers)
        if (s.holder == holder) s.removed = true;
    if (obs.notifying == 0)
        std::erase_if(obs.subscribers, [holder](const Subscriber& s) { return s.holder == holder; });
}

size_t Facade::HistoryCount(const FacadeEvent& event) const {
    auto it = EventsHistory.find(&event);
    return it == EventsHistory.end() ? 0 : it->second.size();
}

}  // namespace kestro
