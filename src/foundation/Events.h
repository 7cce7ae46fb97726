#pragma once
// Event and promise assets: how features meet without holding references to each other.
//
//   auto sub = registry.Get<SimpleEvent>("OnMatchCompleted").Subscribe([&] { ... });
//   registry.Get<IntEvent>("OnScore").Invoke(25);
//
// Listeners run synchronously, in subscription order, before Invoke returns.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "foundation/Asset.h"
#include "foundation/Subscription.h"

namespace kestro::engine {
class Node;
}

namespace kestro {

// An event that asks for something (open a popup, start a flow, grant something): raised while no one
// listens, it logs a warning once naming it, so a feature that nothing can reach is seen.
class RequestMark {
public:
    void MarkAsRequest() { request_ = true; }
    bool IsRequest() const { return request_; }

protected:
    void CheckAnswered(const Asset& event, bool answered) {
        if (request_ && !answered && !reported_) ReportUnanswered(event);
    }

private:
    void ReportUnanswered(const Asset& event);
    bool request_ = false;
    bool reported_ = false;
};

// The warning's text: "unanswered request: <name> ..." (a test of the running game reads it).
std::string UnansweredRequestMessage(const std::string& name);

template <class... Args>
class EventAsset : public Asset, public RequestMark {
public:
    using Callback = typename ListenerList<Args...>::Fn;
    [[nodiscard]] Subscription Subscribe(Callback callback) { return listeners_.Add(std::move(callback)); }
    void Invoke(const Args&... args) {
        CheckAnswered(*this, !listeners_.Empty());
        listeners_.Raise(args...);
    }
    bool HasListeners() const { return !listeners_.Empty(); }
    size_t ListenerCount() const { return listeners_.Size(); }

private:
    ListenerList<Args...> listeners_;
};

class SimpleEvent : public EventAsset<> {};
template <class T>
class GenericEvent : public EventAsset<T> {};
template <class T1, class T2>
class Event_T2 : public EventAsset<T1, T2> {};
template <class T1, class T2, class T3>
class Event_T3 : public EventAsset<T1, T2, T3> {};
template <class T1, class T2, class T3, class T4>
class Event_T4 : public EventAsset<T1, T2, T3, T4> {};

class BoolEvent : public GenericEvent<bool> {};
class IntEvent : public GenericEvent<int> {};
class FloatEvent : public GenericEvent<float> {};
class StringEvent : public GenericEvent<std::string> {};
// The argument is a callback that the listener calls when it has finished (popup requests).
class ActionEvent : public GenericEvent<std::function<void()>> {};
class StringActionEvent : public Event_T2<std::string, std::function<void()>> {};
// Free-form arguments, in the order the raiser gives them.
class ArgsEvent : public GenericEvent<std::vector<std::string>> {};
// A world position, a completion callback and a progress callback (0..1).
class Vector3ActionActionFloatEvent
    : public Event_T3<engine::Vec3, std::function<void()>, std::function<void(float)>> {};
// A scene object; the listener must not keep it beyond the frame (nodes go at the frame's end).
class NodeEvent : public GenericEvent<engine::Node*> {};
// A scene object, a 2D offset and a flag (for example a tutorial hand's target, offset and inversion).
class TransformVector2BoolEvent : public Event_T3<engine::Node*, engine::Vec2, bool> {};

// Listeners carry priorities and run in ascending priority; one priority runs in subscription order.
class SimpleEventOrdered : public Asset, public RequestMark {
public:
    [[nodiscard]] Subscription Subscribe(std::function<void()> callback, int priority) {
        return listeners_.Add([cb = std::move(callback)] { cb(); }, priority);
    }
    void Invoke() {
        CheckAnswered(*this, !listeners_.Empty());
        listeners_.Raise();
    }
    bool HasListeners() const { return !listeners_.Empty(); }

private:
    ListenerList<> listeners_;
};

// Calls an optional callback when it is present.
struct ActionExtensions {
    template <class F, class... A>
    static void Fire(const F& callback, A&&... args) {
        if (callback) callback(std::forward<A>(args)...);
    }
};

// What an empty promise returns; awaitable results specialise it to a completed task.
template <class T>
struct PromiseFallback {
    static T Make() { return T{}; }
};

void LogPromiseError(const Asset& promise, const char* message);

// A one-slot provider: the feature that can do something sets the function, users call Get.
template <class T>
class GenericPromise : public Asset {
public:
    std::function<T()> func;

    void Set(std::function<T()> f) {
        if (func) LogPromiseError(*this, "The func was already initialized");
        func = std::move(f);
    }
    T Get() {
        if (!func) {
            LogPromiseError(*this, "The func is not initialized");
            return PromiseFallback<T>::Make();
        }
        return func();
    }
    bool IsInitialized() const { return static_cast<bool>(func); }
    void Clear() { func = nullptr; }
};

class BoolPromise : public GenericPromise<bool> {};
class Vector3Promise : public GenericPromise<engine::Vec3> {};

enum class GenericButtonColor { None = 0, Green = 1, Blue = 2, Red = 3 };

struct GenericPopupButton {
    GenericPopupButton(std::string text_, std::function<void()> action_, GenericButtonColor color_)
        : color(color_), text(std::move(text_)), action(std::move(action_)) {}
    GenericButtonColor color = GenericButtonColor::None;
    std::string text;
    std::function<void()> action;
};

// Opens the generic popup: title, message and its buttons in order.
class PopupEvent : public Event_T3<std::string, std::string, std::vector<GenericPopupButton>> {};

}  // namespace kestro
