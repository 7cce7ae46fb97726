#pragma once
// The command bus. A command belongs to a group (its class); it reaches every subsystem registered for
// that group, the most recently registered first. A typed command returns the result of the most
// recently registered one.
//
//   facade.Execute(AttributionCommands::TrackEvent, std::string("new_game"));
//   bool qa = facade.ExecuteWithDefault<bool>(GamesManagerCommands::IsQADevice, false);
#include <any>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace kestro {

class LogUtils;
namespace engine {
class CrashReporter;
}

class Command {
public:
    explicit Command(std::string name) : _name(std::move(name)) {}
    virtual ~Command() = default;
    const std::string& Name() const { return _name; }
    std::type_index Group() const { return typeid(*this); }

private:
    std::string _name;
};

// Declares a command group class with its shared command instances.
#define KESTRO_COMMAND_GROUP(Group)                          \
    class Group : public ::kestro::Command {                 \
    public:                                                  \
        using ::kestro::Command::Command;                    \
        static const std::type_index Type() { return typeid(Group); }

#define KESTRO_END_COMMAND_GROUP \
    }                            \
    ;

class CommandHasNoHandler : public std::runtime_error {
public:
    explicit CommandHasNoHandler(const std::string& command)
        : std::runtime_error("Command has no handler: " + command) {}
};

// Base of every service module.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    std::vector<std::type_index> Commands;
    virtual void AddSupportedCommandGroups() {}
    virtual void Initialize() {}
    virtual void Dispose() {}
    virtual bool SupportsCommand(const Command& command) const;
    virtual std::any ExecuteCommand(const Command& command, const std::any& parameters) = 0;
    virtual std::string ToString() const { return "Subsystem"; }
};

// A framework-wide event of the bus (lifecycle, start-up); a shared instance per event.
class FacadeEvent {
public:
    explicit FacadeEvent(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

struct InitializerEvents {
    static FacadeEvent AllSystemsInitialized;
};
struct AppSubsystemEvents {
    static FacadeEvent FocusChanged;  // payload: bool
    static FacadeEvent PauseChanged;  // payload: bool
    static FacadeEvent Quit;
};

class Facade {
public:
    explicit Facade(engine::CrashReporter* crash = nullptr) : crash_(crash) {}
    ~Facade();

    // Created by the start-up's main phase; before that commands find no receiver.
    void CreateInstance() { created_ = true; }
    bool Created() const { return created_; }

    void AddSystem(std::unique_ptr<Subsystem> subsystem);
    // Registers a subsystem owned elsewhere.
    void AddSystem(Subsystem& subsystem);
    const std::vector<Subsystem*>& Systems() const { return systems_; }

    void Execute(const Command& command, const std::any& parameters = {}, bool requireReceiver = false);
    template <class T>
    T Execute(const Command& command, const std::any& parameters = {}) {
        return std::any_cast<T>(ExecuteFirst(command, parameters, true));
    }
    template <class T>
    T ExecuteWithDefault(const Command& command, T defaultValue, const std::any& parameters = {}) {
        auto* receivers = Receivers(command);
        if (!receivers || receivers->empty()) {
            NoReceiver(command);
            return defaultValue;
        }
        std::any result = receivers->front()->ExecuteCommand(command, parameters);
        if (auto* typed = std::any_cast<T>(&result)) return *typed;
        return defaultValue;
    }
    bool HasReceiver(const Command& command) const;
    // A command that asks for something (open a popup, grant something): executed with no receiver, it
    // reports once through UnansweredRequest, naming it.
    void MarkAsRequest(const Command& command) { requests_.insert(&command); }
    std::function<void(const std::string& commandName)> UnansweredRequest;

    using EventAction = std::function<void(const std::any&)>;
    void Notify(const FacadeEvent& event, const std::any& payload = {});
    void AddSubscriber(const FacadeEvent& event, EventAction action, const void* holder, bool singleUse = false,
                       bool history = false);
    void RemoveSubscribers(const FacadeEvent& event, const void* holder);
    size_t HistoryCount(const FacadeEvent& event) const;

    std::function<void(Subsystem&)> SystemAdded;

private:
    std::any ExecuteFirst(const Command& command, const std::any& parameters, bool require);
    const std::vector<Subsystem*>* Receivers(const Command& command) const;
    void ReportNoHandler(const Command& command);
    void NoReceiver(const Command& command);

    struct Subscriber {
        EventAction action;
        const void* holder;
        bool singleUse;
        bool removed = false;
    };
    struct Observer {
        std::vector<Subscriber> subscribers;
        std::vector<Subscriber> pending;
        int notifying = 0;  // depth: a subscriber may notify the same event again
    };

    engine::CrashReporter* crash_;
    bool created_ = false;
    std::vector<std::unique_ptr<Subsystem>> owned_;
    std::vector<Subsystem*> systems_;
    std::map<std::type_index, std::vector<Subsystem*>> CommandsLinker;
    std::map<const FacadeEvent*, Observer> EventsLinker;
    std::map<const FacadeEvent*, std::vector<std::any>> EventsHistory;
    std::set<const Command*> requests_;
    std::set<const Command*> unanswered_;  // reported already
};

}  // namespace kestro
