#pragma once
// The command bus. A command belongs to a group (its class); it reaches every subsystem registered for
// that group, the most recently registered first. A typed command returns the result of the most
// recently registered one.
//
//   facade.Execute(AttributionCommands::TrackEvent, std::string("new_game"));
//   bool qa = facade.ExecuteWithDefault<bool>(GamesManagerCommands::IsQADevice, false);
//
// Its events carry typed payloads; a subscriber stays subscribed while its handle lives:
//   pauseSub_ = facade.Subscribe(AppSubsystemEvents::PauseChanged, [this](bool paused) { ... });
#include <any>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Subscription.h"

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

// A framework-wide event of the bus (lifecycle, start-up); a shared instance per event. Its payload types
// are part of its type: `FacadeEvent<bool>` carries a bool, `FacadeEvent<>` nothing.
class FacadeEventBase {
public:
    explicit FacadeEventBase(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

template <class... Payload>
class FacadeEvent : public FacadeEventBase {
public:
    explicit FacadeEvent(std::string name) : FacadeEventBase(std::move(name)) {}
};

struct InitializerEvents {
    static FacadeEvent<> AllSystemsInitialized;
};
struct AppSubsystemEvents {
    static FacadeEvent<bool> FocusChanged;  // true when focus is gained
    static FacadeEvent<bool> PauseChanged;  // true when paused
    static FacadeEvent<> Quit;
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

    // Calls the event's subscribers, in subscription order, and keeps the payload for late subscribers
    // that ask for the history. Subscriptions made while it runs take part from the next notification;
    // removals take effect at once, even for this one.
    template <class... P>
    void Notify(const FacadeEvent<P...>& event, const std::type_identity_t<P>&... payload) {
        ObserverOf(event).Notify(payload...);
    }
    // Subscribed while the handle lives. A single-use subscriber is removed after its first call; with
    // `history` it is first called with every past payload (only the first, when single use).
    template <class... P>
    [[nodiscard]] engine::Subscription Subscribe(
        const FacadeEvent<P...>& event, std::type_identity_t<std::function<void(const P&...)>> action,
        bool singleUse = false, bool history = false) {
        auto& obs = ObserverOf(event);
        if (history) {
            auto past = obs.history;
            for (auto& payload : past) {
                std::apply(action, payload);
                if (singleUse) return {};
            }
        }
        return obs.Add(std::move(action), singleUse, obs.shared_from_this());
    }
    size_t HistoryCount(const FacadeEventBase& event) const;

    std::function<void(Subsystem&)> SystemAdded;

private:
    std::any ExecuteFirst(const Command& command, const std::any& parameters, bool require);
    const std::vector<Subsystem*>* Receivers(const Command& command) const;
    void ReportNoHandler(const Command& command);
    void NoReceiver(const Command& command);

    struct ObserverBase : engine::ListenerListBase, std::enable_shared_from_this<ObserverBase> {
        virtual size_t HistoryCount() const = 0;
    };
    // One event's subscribers, keyed by their handles' ids, and its past payloads.
    template <class... P>
    struct Observer final : ObserverBase {
        using Action = std::function<void(const P&...)>;
        struct Subscriber {
            uint64_t id;
            Action action;
            bool singleUse;
            bool removed = false;
        };
        std::vector<Subscriber> subscribers;
        std::vector<Subscriber> pending;
        std::vector<std::tuple<P...>> history;
        int notifying = 0;  // depth: a subscriber may notify the same event again
        uint64_t nextId = 0;

        engine::Subscription Add(Action action, bool singleUse, std::shared_ptr<ObserverBase> self) {
            uint64_t id = ++nextId;
            pending.push_back({id, std::move(action), singleUse});
            return engine::Subscription(std::move(self), id);
        }
        void Remove(uint64_t id) override {
            // Marked now rather than queued, so the removed subscriber misses a notification in progress.
            auto match = [id](const Subscriber& s) { return s.id == id; };
            std::erase_if(pending, match);
            for (auto& s : subscribers)
                if (s.id == id) s.removed = true;
            if (notifying == 0) std::erase_if(subscribers, match);
        }
        void Notify(const P&... payload) {
            // Pending subscriptions take effect now; removals already took effect when they were made.
            if (notifying == 0) {
                std::erase_if(subscribers, [](const Subscriber& s) { return s.removed; });
                for (auto& s : pending) subscribers.push_back(std::move(s));
                pending.clear();
            }
            // By index, over the subscribers present when the notification began: a nested notification of
            // the same event neither adds nor erases entries while this one runs.
            ++notifying;
            const size_t count = subscribers.size();
            for (size_t i = 0; i < count; ++i) {
                Subscriber& s = subscribers[i];
                if (s.removed) continue;
                auto action = s.action;
                if (s.singleUse) s.removed = true;
                action(payload...);
            }
            if (--notifying == 0) std::erase_if(subscribers, [](const Subscriber& s) { return s.removed; });
            history.emplace_back(payload...);
        }
        size_t HistoryCount() const override { return history.size(); }
    };
    template <class... P>
    Observer<P...>& ObserverOf(const FacadeEvent<P...>& event) {
        auto& slot = EventsLinker[&event];
        if (!slot) slot = std::make_shared<Observer<P...>>();
        // The event's type fixes the observer's: one event, one payload signature.
        return static_cast<Observer<P...>&>(*slot);
    }

    engine::CrashReporter* crash_;
    bool created_ = false;
    std::vector<std::unique_ptr<Subsystem>> owned_;
    std::vector<Subsystem*> systems_;
    std::map<std::type_index, std::vector<Subsystem*>> CommandsLinker;
    std::map<const FacadeEventBase*, std::shared_ptr<ObserverBase>> EventsLinker;
    std::set<const Command*> requests_;
    std::set<const Command*> unanswered_;  // reported already
};

}  // namespace kestro
