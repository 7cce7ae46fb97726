/*
 * Drives the start-up sequence: each system is started once its dependencies have reported, and
 * the sequence ends when the last of them is done. Control runs in a loop: MainInit or LazyInit
 * fills a Phase, RunPass starts the ready systems, each system's report passes through the
 * dispatcher to CompleteReport and raises onSystemInitialized, and OnItemDone then runs another
 * pass or ends the phase. MainInit has to come before LazyInit, because it resets the items and
 * prepares the lazy systems too. Times are measured on a shared clock that leaves out pauses, and
 * lifecycle timestamps are kept in the store for the next run to report.
 */
#include "foundation/Systems.h"

#include <algorithm>

#include "engine/Guid.h"
#include "foundation/GameContext.h"
#include "foundation/Serializers.h"

namespace kestro {

// ---- QuellorySystem ----

float QuellorySystem::LoadingNow() const {
    // The shared clock leaves out paused time; without one, the real time since start-up is used
    // and pauses count as loading time.
    if (loadingTime) return loadingTime->Current();
    return float(Context().loop.RealTimeSinceStartup());
}

// Overrides call this first: it takes the start time and frame that CompleteReport subtracts from,
// and arms the failsafe timer.
void QuellorySystem::Initialize() {
    auto& ctx = Context();
    _initStartTime = LoadingNow();
    _initStartFrame = int(ctx.loop.FrameCount());
    std::string n = name;
    ctx.logging.Systems().LogOnMain([n] { return "Initializing " + n + "..."; });
    if (_useFailsafe) {
        // Starting again while an earlier timer is pending would leave two timers, and the older
        // one could force the new start too early.
        ctx.loop.Cancel(_forceInitRoutine);
        _forceInitRoutine = ctx.loop.CallAfter(
            _forceInitTime,
            [this] {
                // The timer has fired, so the handle is dropped before anything else. If the real
                // report got in first, there is nothing left to force.
                _forceInitRoutine = {};
                if (_initialized) return;
                _wasForceInit = true;
                MarkInitialized(SystemInitializationStatus::Ok);
                auto& c = Context();
                std::string sys = name;
                c.logging.Systems().LogOnMain([sys] { return "Forcefully initializing system: " + sys; },
                                              LogSeverity::Warning);
                CustomAnalyticsShortcuts::LogEvent(c.facade, "system_force_init",
                                                   {{"system", name}, {"time", double(_initializationTime)}});
            },
            &Life());
    }
}

void QuellorySystem::MarkInitialized(SystemInitializationStatus status) {
    // Always through the dispatcher, also on the main thread: dependents start in a later pass.
    Context().dispatcher.RunOnMain([this, status] { CompleteReport(status); });
}

// The first report wins. If the failsafe has forced a system and its own report arrives later,
// that second one returns here, so listeners are raised once for each start and the recorded times
// stay as they were.
void QuellorySystem::CompleteReport(SystemInitializationStatus status) {
    if (_initialized) return;
    // Set before the raise below: listeners start dependent systems, and RunPass asks
    // Initialized() to decide whether they are ready.
    _initialized = true;
    InitializationStatus = status;
    auto& ctx = Context();
    ctx.loop.Cancel(_forceInitRoutine);
    _forceInitRoutine = {};
    // With a start at 1.5 and a report at 4.0, the duration is 2.5 and the record below runs from
    // 1.5 to 4.0.
    _initializationTime = LoadingNow() - _initStartTime;
    _initializationFrames = int(ctx.loop.FrameCount()) - _initStartFrame;
    onSystemInitialized.Raise();
    LoadTimeRecord record{name, _initStartTime, _initStartTime + _initializationTime, status};
    if (onLoadTimeRecorded) onLoadTimeRecorded(record);
    std::string line = name + " initialized in Time: " + FormatFloat(_initializationTime) +
                       ", Frames: " + std::to_string(_initializationFrames) +
                       ". STARTED AT: " + FormatFloat(_initStartTime);
    ctx.logging.Systems().Log([line] { return line; }, LogSeverity::Info);
}

// ---- LoadingTime ----

float LoadingTime::RealNow() const { return float(Context().loop.RealTimeSinceStartup()); }

// During a pause the clock stands still at the moment the pause began. Example: origin 2, paused
// at 10, resumed at 25. While paused it reads 10 - 0 - 2 = 8; at real time 30 it reads 30 - 15 - 2
// = 13.
float LoadingTime::Current() const {
    float now = _pauses.empty() ? RealNow() : _lastPauseTime;
    return now - _totalPauseTime - _appStartTime;
}

// Pauses are held by token, and a token counts once however often it pauses. The first holder
// alone stores the pause time and raises the event; later holders just keep the clock stopped.
void LoadingTime::Pause(const void* by) {
    if (std::find(_pauses.begin(), _pauses.end(), by) != _pauses.end()) return;
    _pauses.push_back(by);
    if (_pauses.size() == 1) {
        _lastPauseTime = RealNow();
        _onLoadingTimePause.Raise(true);
    }
}

// The clock resumes when the last holder lets go. An unknown token is ignored, so an unmatched
// call cannot add to the total.
void LoadingTime::Unpause(const void* by) {
    auto it = std::find(_pauses.begin(), _pauses.end(), by);
    if (it == _pauses.end()) return;
    _pauses.erase(it);
    if (_pauses.empty()) {
        _totalPauseTime += RealNow() - _lastPauseTime;
        _onLoadingTimePause.Raise(false);
    }
}

// The moment of enabling becomes the zero point of the loading time. Both pause sources below pass
// `this` as the token, so a pause announced by both is held once and the first resume from either
// ends it.
void LoadingTime::OnEnable() {
    _appStartTime = RealNow();
    if (_onPause)
        pauseSub_ = _onPause->Subscribe([this](const bool& paused) {
            if (paused) Pause(this);
            else Unpause(this);
        });
    appPauseSub_ = Context().facade.Subscribe(AppSubsystemEvents::PauseChanged, [this](bool paused) {
        if (paused)
            Pause(this);
        else
            Unpause(this);
    });
}

void LoadingTime::OnDisable() {
    pauseSub_.Reset();
    appPauseSub_.Reset();
}

// ---- AppKillDetection ----

const char* AppKillDetection::NameOf(Event e) {
    switch (e) {
        case Event::focus_lost: return "focus_lost";
        case Event::pause: return "pause";
        case Event::quit: return "quit";
    }
    return "";
}

// Gives, for example, "AppKillDetection.Timestamp_pause". These keys outlive the run, so after a
// rename the entries written by an earlier run would no longer be found.
std::string AppKillDetection::KeyFor(Event e) { return std::string("AppKillDetection.Timestamp_") + NameOf(e); }

AppKillDetection::~AppKillDetection() = default;

// Reads the entries first and deletes them as they are reported, so each is reported by one run
// only. It has to run before StartRecording, or moments of this run could pass for those of the
// previous one.
std::vector<Parameter> AppKillDetection::CollectPreviousRun() {
    std::vector<Parameter> params;
    const Event order[] = {Event::focus_lost, Event::pause, Event::quit};
    int64_t now = ctx_.clock.UtcNowSeconds();
    std::vector<std::pair<Event, int64_t>> found;
    for (Event e : order) {
        auto text = ctx_.store.Get(KeyFor(e));
        if (!text) continue;
        int64_t value = 0;
        if (!TryParseInt64(*text, value)) {
            ctx_.logging.Core().Log("Ignoring unreadable lifecycle timestamp " + KeyFor(e), LogSeverity::Warning);
            // Deleted so that the same broken entry does not bring the warning back at every
            // start.
            ctx_.store.Delete(KeyFor(e));
            continue;
        }
        found.emplace_back(e, value);
    }
    if (found.empty()) {
        ctx_.logging.Core().Log("No existing timestamps found", LogSeverity::Info);
        return params;
    }
    params.emplace_back("current_timestamp_utc", now);
    std::string logLine = "Previous run timestamps:";
    for (auto& [e, value] : found) {
        params.emplace_back(std::string(NameOf(e)) + "_timestamp_utc", value);
        // With now = 1000 and a stored 940 this is 60. It is negative if the device clock was set
        // back between the runs.
        params.emplace_back(std::string("seconds_since_") + NameOf(e), now - value);
        logLine += std::string(" ") + NameOf(e) + "=" + std::to_string(value);
        ctx_.store.Delete(KeyFor(e));
    }
    ctx_.logging.Core().Log(logLine, LogSeverity::Info);
    ctx_.store.Flush();
    return params;
}

void AppKillDetection::Record(Event e) {
    ctx_.store.Set(KeyFor(e), std::to_string(ctx_.clock.UtcNowSeconds()));
    // Flushed at once, because the process may end right after losing focus, pausing or quitting,
    // with no later chance to write.
    ctx_.store.Flush();
}

// The guard keeps a second call from subscribing twice. Gaining focus and resuming record nothing,
// and a repeated moment overwrites its earlier timestamp, so the store holds the latest of each
// kind.
void AppKillDetection::StartRecording() {
    if (recording_) return;
    recording_ = true;
    subs_ += ctx_.facade.Subscribe(AppSubsystemEvents::FocusChanged, [this](bool focus) {
        if (!focus) Record(Event::focus_lost);
    });
    subs_ += ctx_.facade.Subscribe(AppSubsystemEvents::PauseChanged, [this](bool paused) {
        if (paused) Record(Event::pause);
    });
    subs_ += ctx_.facade.Subscribe(AppSubsystemEvents::Quit, [this] { Record(Event::quit); });
}

// ---- QuelloryAutoInitializer ----

const char* InitializerStateName(InitializerState state) {
    switch (state) {
        case InitializerState::None: return "None";
        case InitializerState::MissingDependency: return "MissingDependency";
        case InitializerState::InProgress: return "InProgress";
        case InitializerState::Done: return "Done";
    }
    return "None";
}

QuelloryAutoInitializer::~QuelloryAutoInitializer() {
    // The timer is cancelled through Context(), so an initializer that is not registered skips
    // this.
    if (IsRegistered()) Context().loop.Cancel(progressRoutine_);
}

// The system is not owned and must outlive the initializer's use of it. The returned reference
// stays valid as more items are added, since the vector moves the owning pointers and not the
// items.
InitializerItemSystem& QuelloryAutoInitializer::AddSystem(QuellorySystem& system, bool lazy, bool enabled) {
    auto item = std::make_unique<InitializerItemSystem>();
    item->Name = system.name;
    item->System = &system;
    item->Lazy = lazy;
    item->Enabled = enabled;
    auto& ref = *item;
    _items.push_back(std::move(item));
    return ref;
}

InitializerItemSubsystem& QuelloryAutoInitializer::AddSubsystem(std::string itemName,
                                                                std::function<std::unique_ptr<Subsystem>()> create,
                                                                bool lazy, bool mock, bool enabled) {
    auto item = std::make_unique<InitializerItemSubsystem>();
    item->Name = std::move(itemName);
    item->Subsystem = std::move(create);
    item->Lazy = lazy;
    item->Mock = mock;
    item->Enabled = enabled;
    auto& ref = *item;
    _items.push_back(std::move(item));
    return ref;
}

// An event without its matching "handled" event is not subscribed to. The lazy phase needs the
// main pair as well, because it depends on MainInit having run.
void QuelloryAutoInitializer::OnEnable() {
    bool mainSupported = _mainInit && _mainInitHandled;
    if (mainSupported) mainSub_ = _mainInit->Subscribe([this] { MainInit(); });
    if (mainSupported && _lazyInit && _lazyInitHandled) lazySub_ = _lazyInit->Subscribe([this] { LazyInit(); });
}

void QuelloryAutoInitializer::OnDisable() {
    mainSub_.Reset();
    lazySub_.Reset();
}

void QuelloryAutoInitializer::AddSubsystems(bool lazy) {
    auto& facade = Context().facade;
    // Two rounds over the items, so that the real subsystems of this phase join the bus before the
    // mock ones, whatever order they were added in.
    for (bool mock : {false, true})
        for (auto& item : _items) {
            auto* sub = dynamic_cast<InitializerItemSubsystem*>(item.get());
            if (!sub || !sub->Enabled || sub->Lazy != lazy || sub->Mock != mock || !sub->IsValid()) continue;
            facade.AddSystem(sub->Subsystem());
        }
}

void QuelloryAutoInitializer::MainInit() {
    auto& ctx = Context();
    // Clears states, completion subscriptions and the systems' own initialized flags, lazy and
    // disabled items included, so that the sequence can run again.
    for (auto& item : _items) item->Reset();
    ctx.logging.EnsureInstanceExists();
    ctx.facade.CreateInstance();

    std::vector<InitializerItemSystem*> enabled;
    for (auto& item : _items)
        if (auto* s = dynamic_cast<InitializerItemSystem*>(item.get()); s && s->Enabled && s->IsValid())
            enabled.push_back(s);
    // Covers lazy systems too: every enabled system has run PreInitialize before the first
    // Initialize, and LazyInit does not repeat it.
    for (auto* s : enabled) {
        s->System->loadingTime = loadingTime;
        s->System->onLoadTimeRecorded = [this](const QuellorySystem::LoadTimeRecord& r) {
            InitializerLoadTimes.push_back(r);
        };
        s->System->PreInitialize();
    }
    // A missing dependency is logged but does not stop the sequence. The system that needs it
    // stays in None, and its phase stays open, until that dependency reports in some other way.
    for (auto* s : enabled)
        for (auto* dep : s->System->dependencies) {
            if (!dep) continue;
            bool present = std::any_of(enabled.begin(), enabled.end(), [dep](auto* e) { return e->System == dep; });
            if (!present)
                ctx.logging.Core().Log("Missing dependency " + dep->name + " for system " + s->System->name + ".",
                                       LogSeverity::Error);
        }

    // Added before the first analytics event, so that the main phase's subsystems are already on
    // the bus when "loading_start" is sent.
    AddSubsystems(false);
    LoadingSequenceId = engine::NewGuid(ctx.random);

    killDetection_ = std::make_unique<AppKillDetection>(ctx);
    std::vector<Parameter> params{{"loading_sequence_id", LoadingSequenceId}};
    // The previous run's timestamps are collected before recording starts, then travel with
    // "loading_start".
    for (auto& p : killDetection_->CollectPreviousRun()) params.push_back(std::move(p));
    killDetection_->StartRecording();
    CustomAnalyticsShortcuts::LogEvent(ctx.facade, "loading_start", std::move(params));

    ctx.loop.Cancel(progressRoutine_);
    progressRoutine_ = ctx.loop.CallEvery(
        5.0, [this] { SendProgress(); }, 5.0, &Life());

    // RunPass hands out references to this member, so a new run overwrites it in place and they
    // stay valid.
    main_ = Phase{};
    main_.lazy = false;
    for (auto* s : enabled)
        if (!s->Lazy) main_.items.push_back(s);
    StartPasses(main_);
}

// Leaves item states alone and relies on MainInit for the reset and the load-time callback. The
// lazy phase keeps its own Phase, so it can start while main systems are still in progress.
void QuelloryAutoInitializer::LazyInit() {
    AddSubsystems(true);
    lazy_ = Phase{};
    lazy_.lazy = true;
    for (auto& item : _items)
        if (auto* s = dynamic_cast<InitializerItemSystem*>(item.get()); s && s->Enabled && s->IsValid() && s->Lazy) {
            s->System->loadingTime = loadingTime;
            lazy_.items.push_back(s);
        }
    StartPasses(lazy_);
}

// Runs passes one after another and never nested. A call that arrives during a pass just asks for
// a repeat, so RunPass is not re-entered while it walks the items, and systems that became ready
// meanwhile are picked up by the next round.
void QuelloryAutoInitializer::StartPasses(Phase& phase) {
    if (phase.passRunning) {
        phase.repeat = true;
        return;
    }
    do {
        phase.repeat = false;
        phase.passRunning = true;
        RunPass(phase);
        phase.passRunning = false;
    } while (phase.repeat);
    // A phase with nothing left to start (or nothing at all) ends here.
    if (!phase.ended && std::all_of(phase.items.begin(), phase.items.end(),
                                    [](auto* i) { return i->InitializerState == InitializerState::Done; }))
        EndPhase(phase);
}

// Starts the systems that are ready now and leaves the others in None for a later pass. If B
// depends on A, the first pass starts A and skips B; A's report leads through OnItemDone to the
// pass that starts B.
void QuelloryAutoInitializer::RunPass(Phase& phase) {
    auto& ctx = Context();
    for (auto* item : phase.items) {
        if (item->InitializerState != InitializerState::None) continue;
        QuellorySystem* system = item->System;
        // Null dependencies count as met. Initialized() is true after an error report as well, so
        // a failed system does not hold back those that depend on it.
        bool ready = std::all_of(system->dependencies.begin(), system->dependencies.end(),
                                 [](QuellorySystem* d) { return !d || d->Initialized(); });
        if (!ready) continue;
        // State and subscription are set before Initialize, so a report made while it runs is not
        // missed and no other pass starts the system twice.
        item->InitializerState = InitializerState::InProgress;
        item->completion = system->onSystemInitialized.Add([this, &phase, item] { OnItemDone(phase, *item); });
        try {
            system->Initialize();
        } catch (...) {
            // Captured here because the current exception exists only inside the handler, while
            // the queued function runs after it. Reporting an error lets the phase go on to its
            // end.
            ExceptionInfo info = ExceptionInfo::FromCurrent();
            ctx.dispatcher.RunOnMain([this, system, info] {
                system->ForceMarkInitialized(SystemInitializationStatus::Error);
                Context().logging.Core().Exception(info, LogSeverity::Alert,
                                                   "Error initializing system " + system->name + ".");
            });
        }
    }
}

void QuelloryAutoInitializer::OnItemDone(Phase& phase, InitializerItemSystem& item) {
    if (item.InitializerState == InitializerState::Done) return;
    item.InitializerState = InitializerState::Done;
    item.completion.Reset();
    // The new subsystem joins the bus before the next pass, so systems that waited for this one
    // can use it as they start.
    if (auto* creator = dynamic_cast<ISubsystemCreatorGeneric*>(item.System))
        Context().facade.AddSystem(creator->CreateSubsystem());
    bool allDone = std::all_of(phase.items.begin(), phase.items.end(),
                               [](auto* i) { return i->InitializerState == InitializerState::Done; });
    if (allDone) {
        if (!phase.ended) EndPhase(phase);
    } else {
        StartPasses(phase);
    }
}

// `ended` is set first, so that a listener leading back into StartPasses or OnItemDone cannot end
// the phase twice. The public flag is likewise set before the events, so listeners already read it
// as true.
void QuelloryAutoInitializer::EndPhase(Phase& phase) {
    phase.ended = true;
    auto& ctx = Context();
    if (!phase.lazy) {
        ctx.loop.Cancel(progressRoutine_);
        progressRoutine_ = {};
        ctx.logging.Core().Log("Main systems initialized", LogSeverity::Info);
        MainSystemsInitialized = true;
        if (_mainInitHandled) _mainInitHandled->Invoke();
        ctx.facade.Notify(InitializerEvents::AllSystemsInitialized);
        float now = loadingTime ? loadingTime->Current() : float(ctx.loop.RealTimeSinceStartup());
        CustomAnalyticsShortcuts::LogEvent(ctx.facade, "loading_end",
                                           {{"loading_sequence_id", LoadingSequenceId}, {"loading_time", double(now)}});
    } else {
        LazySystemsInitialized = true;
        if (_lazyInitHandled) _lazyInitHandled->Invoke();
        // Both phases send the same notification; a receiver tells them apart by the two public
        // flags.
        ctx.facade.Notify(InitializerEvents::AllSystemsInitialized);
    }
}

// The sequence id ties these events to "loading_start" and "loading_end". Only the main phase's
// systems are listed, each with its state name, so a stalled start shows which system is still
// InProgress or None.
std::vector<Parameter> QuelloryAutoInitializer::ProgressParameters() const {
    auto& ctx = Context();
    float now = loadingTime ? loadingTime->Current() : float(ctx.loop.RealTimeSinceStartup());
    std::vector<Parameter> params{{"loading_sequence_id", LoadingSequenceId}, {"loading_time", double(now)}};
    for (auto* item : main_.items)
        params.emplace_back("System_" + item->Name, std::string(InitializerStateName(item->InitializerState)));
    return params;
}

void QuelloryAutoInitializer::SendProgress() {
    auto params = ProgressParameters();
    auto& ctx = Context();
    std::string line = "loading_progress";
    for (auto& p : params) {
        line += " " + p.parameterName + "=";
        std::visit(
            [&](auto&& v) {
                using V = std::decay_t<decltype(v)>;
                // Text is appended as it is; std::to_string accepts numbers only, so the branch
                // has to be chosen at compile time.
                if constexpr (std::is_same_v<V, std::string>) line += v;
                else line += std::to_string(v);
            },
            p.parameterValue);
    }
    // Logged before the parameters are moved into the event.
    ctx.logging.Core().Log(line, LogSeverity::Info);
    CustomAnalyticsShortcuts::LogEvent(ctx.facade, "loading_progress", std::move(params));
}

// ---- OnSystemInitialized ----

void OnSystemInitialized::OnEnable() {
    sub_ = _system->onSystemInitialized.Add([this] { ActionExtensions::Fire(_onSystemInitialized); });
}

// ---- ServiceDependenciesFixer ----

void ServiceDependenciesFixer::Initialize() {
    // The base call comes first, so the start time is taken and the failsafe armed before the
    // check runs. If the check never calls back, that failsafe, when enabled, is what still lets
    // the system report.
    QuellorySystem::Initialize();
    auto finish = [this](std::string status) {
        // The check may call back on another thread, so the status is copied and handled on the
        // main thread. Anything but the exact text "available" counts as an error.
        Context().dispatcher.RunOnMain([this, status] {
            if (status == "available") {
                MarkInitialized(SystemInitializationStatus::Ok);
            } else {
                // Reported as an error rather than holding the start-up forever.
                Context().engineLog.Error("Remote services dependencies not available: " + status);
                MarkInitialized(SystemInitializationStatus::Error);
            }
        });
    };
    if (checkDependencies) checkDependencies(finish);
    else finish("available");
}

}  // namespace kestro
