#pragma once
// Ticks the running timer variables once a second of game time.
//
//   auto& updater = registry.Create<TimeUpdater>("TimeUpdater");
//   timer._timeUpdater = &updater;   // the timer registers itself when it starts
//
// One instance for the run. The ticking routine starts with the first registration and then repeats every
// second; timers are ticked in registration order.
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "foundation/Asset.h"

namespace kestro {

class TimeUpdater;

// A timer the updater can tick. It unregisters itself when destroyed, and forgets an updater that goes first.
class IUpdatableTimer {
  public:
    virtual ~IUpdatableTimer();
    virtual void Update() = 0;
    virtual const std::string& TimerName() const = 0;
    TimeUpdater* RegisteredWith() const { return registeredWith_; }

  protected:
    IUpdatableTimer() = default;
    IUpdatableTimer(const IUpdatableTimer&) = delete;
    IUpdatableTimer& operator=(const IUpdatableTimer&) = delete;

  private:
    friend class TimeUpdater;
    TimeUpdater* registeredWith_ = nullptr;
};

class TimeUpdater : public Asset {
  public:
    static constexpr double kTickInterval = 1.0;

    TimeUpdater() = default;
    ~TimeUpdater() override;
    TimeUpdater(const TimeUpdater&) = delete;
    TimeUpdater& operator=(const TimeUpdater&) = delete;

    // A timer already registered is logged on the time channel and changes nothing.
    void RegisterTimer(IUpdatableTimer& timer);
    void UnregisterTimer(IUpdatableTimer& timer);
    bool Contains(const IUpdatableTimer& timer) const;
    size_t TimerCount() const { return timers_.size(); }
    bool RoutineRunning() const { return static_cast<bool>(routine_); }

    void OnDisable() override;

  private:
    void Tick();

    std::vector<IUpdatableTimer*> timers_;
    engine::TimerHandle routine_;
};

}  // namespace kestro
