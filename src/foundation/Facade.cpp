/*
 * Registers subsystems and routes each command to those listed under its group. AddSystem fills
 * CommandsLinker, which the execute calls read through Receivers. A command without receivers goes
 * through NoReceiver first, then throws if the caller required one.
 */
#include "foundation/Facade.h"

#include <algorithm>

#include "engine/EngineLog.h"

namespace kestro {

FacadeEvent<> InitializerEvents::AllSystemsInitialized("AllSystemsInitialized");
FacadeEvent<bool> AppSubsystemEvents::FocusChanged("FocusChanged");
FacadeEvent<bool> AppSubsystemEvents::PauseChanged("PauseChanged");
FacadeEvent<> AppSubsystemEvents::Quit("Quit");

bool Subsystem::SupportsCommand(const Command& command) const {
    return std::find(Commands.begin(), Commands.end(), command.Group()) != Commands.end();
}

Facade::~Facade() {
    // Runs in reverse registration order while owned_ still holds its subsystems; one registered
    // by reference must outlive the facade.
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
    // Commands is read only after this call, so groups added here are still linked; later
    // additions are not.
    subsystem.Initialize();
    for (auto& group : subsystem.Commands) {
        auto& list = CommandsLinker[group];
        // Front insertion keeps the newest first: after A, then B, register for one group, the
        // list is B, A and ExecuteFirst calls B.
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
    // The insert fails for a command already reported, which limits the report to one. Both sets
    // hold addresses, so two instances with the same name count separately.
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
    // The result is passed on untouched; Execute<T> throws bad_any_cast when it holds another type
    // than T.
    return receivers->front()->ExecuteCommand(command, parameters);
}

size_t Facade::HistoryCount(const FacadeEventBase& event) const {
    auto it = EventsLinker.find(&event);
    return it == EventsLinker.end() ? 0 : it->second->HistoryCount();
}

}  // namespace kestro
