#pragma once
// Counts the app's starts and the whole seconds it spends in the foreground, both persisted, and
// answers the analytics service's two questions on the command bus (AnalyticsCommands::GetSessionCount
// and GetTimeSpent). A start counts once the stored values are loaded, so it adds to them.
//
//   auto& usage = registry.Create<AppUsageCounter>("AppUsageCounter");
//   usage._appStarts = &starts; usage._timeSpent = &seconds; usage._storageSystem = &storage;
//   facade.AddSystem(std::make_unique<AppUsageCommandsSubsystem>(usage));
#include "engine/FrameLoop.h"
#include "foundation/Asset.h"
#include "foundation/Facade.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class StorageSystem;

class AppUsageCounter : public Asset {
  public:
    Required<IntVariable> _appStarts{"_appStarts"};
    Required<IntVariable> _timeSpent{"_timeSpent"};
    Required<StorageSystem> _storageSystem{"_storageSystem"};

    void OnEnable() override;
    void OnDisable() override;

    int SessionCount() const;
    int TimeSpentSeconds() const;
    // Counts one start and begins counting foreground time; run once the stored values are loaded.
    void OnStorageLoaded();

  private:
    Subscription storageSub_;
    engine::Subscription pauseSub_;
    engine::TimerHandle tick_;
    double pending_ = 0;  // foreground seconds not yet counted whole
    bool paused_ = false;
    bool started_ = false;
};

class AppUsageCommandsSubsystem final : public Subsystem {
  public:
    explicit AppUsageCommandsSubsystem(const AppUsageCounter& counter) : counter_(counter) {}
    void AddSupportedCommandGroups() override;
    std::any ExecuteCommand(const Command& command, const std::any& parameters) override;
    std::string ToString() const override { return "AppUsageCommandsSubsystem"; }

  private:
    const AppUsageCounter& counter_;
};

}  // namespace kestro
