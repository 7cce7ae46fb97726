#pragma once
// Promise assets whose function returns an awaitable task: steps of the results screen and of the home
// arrival queue are offered this way.
//
//   promise.Set([&] { return ShowPopupAsync(); });   // the feature that can do it
//   bool opened = co_await promise.Get();            // a user; an empty promise logs and answers false
#include "engine/Task.h"
#include "foundation/Events.h"

namespace kestro {

namespace detail {
inline engine::Task<void> CompletedTask() { co_return; }
inline engine::Task<bool> CompletedTask(bool value) { co_return value; }
}  // namespace detail

template <>
struct PromiseFallback<engine::Task<void>> {
    static engine::Task<void> Make() { return detail::CompletedTask(); }
};
template <>
struct PromiseFallback<engine::Task<bool>> {
    static engine::Task<bool> Make() { return detail::CompletedTask(false); }
};

class AwaitablePromise : public GenericPromise<engine::Task<void>> {};
class AwaitableBoolPromise : public GenericPromise<engine::Task<bool>> {};

}  // namespace kestro
