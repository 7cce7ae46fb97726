#pragma once
// Systems: services that need work before the game can use them. A system starts when its
// dependencies have reported, does its work, and reports once with MarkInitialized(status). The
// auto-initializer starts the enabled systems in two phases (main and lazy), in dependency order,
// registers the command-bus subsystems, and reports the loading sequence to analytics.
//
//   class MySystem : public QuellorySystem {
//       void Initialize() override { QuellorySystem::Initialize(); ...; MarkInitialized(); }
//   };
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "foundation/Analytics.h"
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Facade.h"

namespace kestro {

enum class SystemInitializationStatus { Ok = 0, Error = 1 };

class LoadingTime;

class QuellorySystem : public Asset {
public:
    std::vector<QuellorySystem*> dependencies;
    ListenerList<> onSystemInitialized;
    ListenerList<> onSystemLateInitialized;
    float _initializationTime = 0;
    int _initializationFrames = 0;
    bool _useFailsafe = false;
    float _forceInitTime = 0;
    bool _wasForceInit = false;
    float _initStartTime = 0;
    int _initStartFrame = 0;
    bool _initialized = false;
    engine::TimerHandle _forceInitRoutine;
    SystemInitializationStatus InitializationStatus = SystemInitializationStatus::Ok;
    // The shared loading clock; the initializer fills it when it starts the system.
    LoadingTime* loadingTime = nullptr;

    virtual bool Initialized() const { return _initialized; }
    virtual void PreInitialize() {}
    virtual void Initialize();
    virtual void Reset() { _initialized = false; }
    virtual bool HasLateInitialization() const { return false; }
    float InitStartTime() const { return _initStartTime; }

    // Queues the completion report to the main thread; callable from any thread. Only the first counts.
    void MarkInitialized(SystemInitializationStatus status = SystemInitializationStatus::Ok);
    void ForceMarkInitialized(SystemInitializationStatus status) { MarkInitialized(status); }

    // What the report recorded, for the developer chart.
    struct LoadTimeRecord {
        std::string name;
        float start = 0, end = 0;
        SystemInitializationStatus status = SystemInitializationStatus::Ok;
    };
    std::function<void(const LoadTimeRecord&)> onLoadTimeRecorded;

protected:
    float LoadingNow() const;

private:
    void CompleteReport(SystemInitializationStatus status);
};

// A system that also creates a command-bus subsystem, added to the bus when the system reports.
class ISubsystemCreatorGeneric {
public:
    virtual ~ISubsystemCreatorGeneric() = default;
    virtual std::unique_ptr<Subsystem> CreateSubsystem() = 0;
};

// Systems with a configuration asset, found by name in the registry once and then cached.
template <class T>
class QuellorySystem_Configurable : public QuellorySystem {
public:
    virtual std::string configName() const = 0;
    T* config() {
        if (!config_) config_ = Registry().template Find<T>(configName());
        return config_;
    }

private:
    T* config_ = nullptr;
};

// The shared clock of the loading sequence, in real seconds, paused while the app is in the background.
class LoadingTime : public Asset {
public:
    float _appStartTime = 0;
    float _totalPauseTime = 0;
    float _lastPauseTime = 0;
    std::vector<const void*> _pauses;
    Required<BoolEvent> _onPause{"_onPause"};
    ListenerList<bool> _onLoadingTimePause;

    float Current() const;
    void Pause(const void* by);
    void Unpause(const void* by);
    void OnEnable() override;
    void OnDisable() override;

private:
    float RealNow() const;
    Subscription pauseSub_, appPauseSub_;
};

enum class InitializerState { None = 0, MissingDependency = 1, InProgress = 2, Done = 3 };
const char* InitializerStateName(InitializerState state);

struct InitializerItem {
    virtual ~InitializerItem() = default;
    std::string Name;
    bool Lazy = false;
    bool Enabled = true;
    virtual void Reset() {}
    virtual bool IsValid() const = 0;
};

struct InitializerItemSystem : InitializerItem {
    QuellorySystem* System = nullptr;
    ::kestro::InitializerState InitializerState = ::kestro::InitializerState::None;
    Subscription completion;
    void Reset() override {
        InitializerState = ::kestro::InitializerState::None;
        completion.Reset();
        if (System) System->Reset();
    }
    bool IsValid() const override { return System != nullptr; }
};

struct InitializerItemSubsystem : InitializerItem {
    std::function<std::unique_ptr<::kestro::Subsystem>()> Subsystem;
    bool Mock = false;
    bool IsValid() const override { return static_cast<bool>(Subsystem); }
};

// Records the app's lifecycle moments, and reports the previous run's with the first loading event.
class AppKillDetection {
public:
    enum class Event { focus_lost = 0, pause = 1, quit = 2 };
    static std::string KeyFor(Event e);
    static const char* NameOf(Event e);

    AppKillDetection(GameContext& ctx) : ctx_(ctx) {}
    ~AppKillDetection();
    // The previous run's timestamps as parameters; the entries are deleted.
    std::vector<Parameter> CollectPreviousRun();
    void StartRecording();
    void Record(Event e);

private:
    GameContext& ctx_;
    bool recording_ = false;
    SubscriptionBag subs_;
};

class QuelloryAutoInitializer : public Asset {
public:
    bool MainSystemsInitialized = false;
    bool LazySystemsInitialized = false;
    Required<SimpleEvent> _mainInit{"_mainInit"};
    Required<SimpleEvent> _mainInitHandled{"_mainInitHandled"};
    Required<SimpleEvent> _lazyInit{"_lazyInit"};
    Required<SimpleEvent> _lazyInitHandled{"_lazyInitHandled"};
    std::vector<std::unique_ptr<InitializerItem>> _items;
    LoadingTime* loadingTime = nullptr;
    std::string LoadingSequenceId;
    std::vector<QuellorySystem::LoadTimeRecord> InitializerLoadTimes;

    InitializerItemSystem& AddSystem(QuellorySystem& system, bool lazy = false, bool enabled = true);
    InitializerItemSubsystem& AddSubsystem(std::string name, std::function<std::unique_ptr<Subsystem>()> create,
                                           bool lazy = false, bool mock = false, bool enabled = true);

    void OnEnable() override;
    void OnDisable() override;
    void MainInit();
    void LazyInit();
    ~QuelloryAutoInitializer() override;

private:
    struct Phase {
        bool lazy = false;
        std::vector<InitializerItemSystem*> items;
        bool passRunning = false;
        bool repeat = false;
        bool ended = false;
    };
    void AddSubsystems(bool lazy);
    void StartPasses(Phase& phase);
    void RunPass(Phase& phase);
    void OnItemDone(Phase& phase, InitializerItemSystem& item);
    void EndPhase(Phase& phase);
    void SendProgress();
    std::vector<Parameter> ProgressParameters() const;

    Phase main_, lazy_;
    Subscription mainSub_, lazySub_;
    engine::TimerHandle progressRoutine_;
    std::unique_ptr<AppKillDetection> killDetection_;
};

// Relays a system's report to a scene-wired callback; enabled after the report, it is not raised.
class OnSystemInitialized {
public:
    Required<QuellorySystem> _system{"_system"};
    std::function<void()> _onSystemInitialized;
    void OnEnable();
    void OnDisable() { sub_.Reset(); }

private:
    Subscription sub_;
};

// The game's check of the remote-services library's native dependencies. There is no native library
// on the desktop: the check answers "available" unless a test or platform layer says otherwise.
class ServiceDependenciesFixer : public QuellorySystem {
public:
    // Runs the check and calls back with the dependency status text.
    std::function<void(std::function<void(std::string)>)> checkDependencies;
    void Initialize() override;
};

}  // namespace kestro
