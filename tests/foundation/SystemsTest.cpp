/*
 * Drives the start-up of game systems through an initializer wired to in-memory events, and checks
 * the phases, analytics and recovery that result. Raising the main event starts the non-lazy
 * systems whose dependencies allow it; raising the lazy event starts the rest. A system reports by
 * calling MarkInitialized, and that report takes effect when the dispatcher runs, so tests step
 * the world by a frame before reading the outcome. The tests add their systems first and then
 * enable the assets and raise the main event, because the first pass runs inside that call.
 */
#include <stdexcept>
#include <thread>

#include "foundation/Systems.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using engine::AnalyticsValue;
using testing::GameTest;

// A system whose start the test scripts.
class ScriptedSystem : public QuellorySystem {
  public:
    // Runs at the end of Initialize. Left empty, the system starts but makes no report of its own,
    // so dependents and the phase wait until the test calls MarkInitialized.
    std::function<void(ScriptedSystem&)> onInitialize;
    // Raised before the callback runs, so a start whose callback throws is counted too.
    int starts = 0;
    void Initialize() override {
        QuellorySystem::Initialize();
        ++starts;
        // Calling an empty std::function throws std::bad_function_call, which would look like a
        // failed start, so unscripted systems depend on this check.
        if (onInitialize) onInitialize(*this);
    }
};

KESTRO_COMMAND_GROUP(CreatedCommands)
static const CreatedCommands Ping;
// Ping has the type of the class that contains it, which is still incomplete inside the group. It
// can therefore be declared there but has to be defined after the group is closed.
KESTRO_END_COMMAND_GROUP
const CreatedCommands CreatedCommands::Ping("Ping");

// Answers any command with the same text. The reply is wrapped as std::string because a std::any
// gives back exactly the type it holds, and the test asks for a std::string; a bare literal would
// be stored as a const char pointer.
class PingSubsystem : public Subsystem {
  public:
    void AddSupportedCommandGroups() override { Commands.push_back(CreatedCommands::Type()); }
    std::any ExecuteCommand(const Command&, const std::any&) override { return std::string("pong"); }
};

// A system that can also hand over a subsystem. The join test uses it to show that the created
// subsystem reaches the bus after this system has reported, not when it starts.
class CreatorSystem : public ScriptedSystem, public ISubsystemCreatorGeneric {
  public:
    std::unique_ptr<Subsystem> CreateSubsystem() override { return std::make_unique<PingSubsystem>(); }
};

// Holds one complete initializer set-up for each test. The member initializers create the assets
// in the order they are declared, and the constructor body then links them, so the references are
// valid by the time they are wired.
class SystemsTest : public GameTest {
  protected:
    SimpleEvent& mainInit = registry.Create<SimpleEvent>("MainInit");
    SimpleEvent& mainDone = registry.Create<SimpleEvent>("MainDone");
    SimpleEvent& lazyInit = registry.Create<SimpleEvent>("LazyInit");
    SimpleEvent& lazyDone = registry.Create<SimpleEvent>("LazyDone");
    LoadingTime& loadingTime = registry.Create<LoadingTime>("LoadingTime");
    QuelloryAutoInitializer& init = registry.Create<QuelloryAutoInitializer>("Initializer");
    int mainDoneCount = 0, lazyDoneCount = 0;
    // Declared last and so destroyed first among the members, while the counters its callbacks
    // raise still exist.
    SubscriptionBag subs;

    SystemsTest() {
        init._mainInit = &mainInit;
        init._mainInitHandled = &mainDone;
        init._lazyInit = &lazyInit;
        init._lazyInitHandled = &lazyDone;
        init.loadingTime = &loadingTime;
        // The factory wraps the fixture's recording sink, which is how tests can look up the
        // loading events by name afterwards.
        init.AddSubsystem("Analytics", [this] { return std::make_unique<AnalyticsSubsystem>(analytics); });
        subs += mainDone.Subscribe([this] { ++mainDoneCount; });
        subs += lazyDone.Subscribe([this] { ++lazyDoneCount; });
    }
    // Dependencies are filled in before the system is handed to the initializer. The template
    // parameter lets a test add a special system such as CreatorSystem through the same path.
    template <class S = ScriptedSystem>
    S& System(const std::string& name, std::vector<QuellorySystem*> deps = {}, bool lazy = false) {
        auto& s = registry.Create<S>(name);
        s.dependencies = std::move(deps);
        init.AddSystem(s, lazy);
        return s;
    }
    // Reports from within the system's own Initialize, the earliest moment possible. The report is
    // still queued and not applied during the pass.
    static void ReportAtOnce(ScriptedSystem& s) { s.MarkInitialized(); }
    // Enables the assets before raising the event. The first pass is synchronous: systems without
    // dependencies have already been started when this returns, although no report has been
    // applied yet.
    void Start() {
        registry.EnableAll();
        mainInit.Invoke();
    }
    // Keeps the recorded order and any repeats, so comparing with an expected list checks the
    // order of the parameters and that there are no extra ones.
    std::vector<std::string> ParamNames(const engine::RecordingAnalyticsSink::Event& e) const {
        std::vector<std::string> names;
        for (auto& p : e.params) names.push_back(p.name);
        return names;
    }
};

// C is added after A and has no dependency, so it starts later in the same pass and can look at A
// just after A has reported. B depends on A and must not slip into that pass.
TEST_F(SystemsTest, AReportMadeInsideInitializeCountsOnlyAfterThePass) {
    auto& a = System("A");
    auto& b = System("B", {&a});
    auto& c = System("C");
    a.onInitialize = ReportAtOnce;
    // Starts as true so that the expectation of false also proves that C ran and stored its
    // reading.
    bool aInitializedDuringPass = true;
    c.onInitialize = [&](ScriptedSystem& self) {
        aInitializedDuringPass = a.Initialized();
        self.MarkInitialized();
    };
    b.onInitialize = ReportAtOnce;
    Start();
    EXPECT_FALSE(aInitializedDuringPass);
    EXPECT_FALSE(a.Initialized());
    EXPECT_EQ(b.starts, 0);
    world->Frames(1);  // the reports run from the dispatcher; A's starts the pass that starts B
    EXPECT_TRUE(a.Initialized());
    EXPECT_EQ(b.starts, 1);
    // B's own report was queued during that drain, so it ran in the same drain.
    EXPECT_TRUE(init.MainSystemsInitialized);
    EXPECT_EQ(mainDoneCount, 1);
    EXPECT_EQ(ctx.facade.HistoryCount(InitializerEvents::AllSystemsInitialized), 1u);
}

// Makes three reports: Error, then Ok before the dispatcher has run, then Ok after it has. The
// first one wins both against a report still in the queue and against one already applied, so the
// status stays Error and the event is raised once.
TEST_F(SystemsTest, OnlyTheFirstReportCounts) {
    auto& a = System("A");
    int raised = 0;
    subs += a.onSystemInitialized.Add([&] { ++raised; });
    Start();
    a.MarkInitialized(SystemInitializationStatus::Error);
    a.MarkInitialized(SystemInitializationStatus::Ok);
    world->Frames(2);
    a.MarkInitialized(SystemInitializationStatus::Ok);
    world->Frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(a.InitializationStatus, SystemInitializationStatus::Error);
    // An Error report completes the phase just as an Ok one does.
    EXPECT_EQ(mainDoneCount, 1);
    // ASSERT ends the test if the list is empty, which keeps the index below within range.
    ASSERT_EQ(init.InitializerLoadTimes.size(), 1u);
    EXPECT_EQ(init.InitializerLoadTimes[0].name, "A");
    EXPECT_TRUE(world->Logged("A initialized in Time: ", "Systems"));
    EXPECT_TRUE(world->Logged("Initializing A...", "Systems"));
}

// A is left unscripted so the test decides when it reports. Five frames without that report show
// that time alone does not release B.
TEST_F(SystemsTest, IndependentSystemsStartInTheFirstPassAndDependentsWhenTheirDependencyReports) {
    auto& a = System("A");
    auto& b = System("B", {&a});
    auto& c = System("C");
    c.onInitialize = ReportAtOnce;
    b.onInitialize = ReportAtOnce;
    Start();
    EXPECT_EQ(a.starts, 1);
    EXPECT_EQ(c.starts, 1);
    EXPECT_EQ(b.starts, 0);
    world->Frames(5);
    EXPECT_TRUE(c.Initialized());
    EXPECT_EQ(b.starts, 0);  // still waiting for A
    a.MarkInitialized();
    world->Frames(1);
    EXPECT_EQ(b.starts, 1);
    EXPECT_EQ(a.starts, 1);  // nobody starts twice
    world->Frames(1);
    // All three systems have reported by now, and the extra frame shows that the end of the phase
    // is not raised a second time.
    EXPECT_EQ(mainDoneCount, 1);
}

// Absent exists in the registry but is not passed to the initializer, so nothing will ever start
// it or make it report. The error is logged during the first pass, and B then holds the main phase
// open through 60 seconds of world time.
TEST_F(SystemsTest, AMissingDependencyIsLoggedAndHoldsThePhase) {
    auto& absent = registry.Create<ScriptedSystem>("Absent");
    auto& b = System("B", {&absent});
    Start();
    EXPECT_TRUE(world->Logged("Missing dependency Absent for system B.", "Core", LogSeverity::Error));
    world->Advance(60);
    EXPECT_EQ(b.starts, 0);
    EXPECT_EQ(absent.starts, 0);
    EXPECT_FALSE(init.MainSystemsInitialized);
    EXPECT_EQ(mainDoneCount, 0);
    // The loading_end event belongs to the end of the main phase, so a phase that is held sends
    // none.
    EXPECT_EQ(analytics.Count("loading_end"), 0u);
}

TEST_F(SystemsTest, LoadingStartWithoutPreviousRun) {
    System("A").onInitialize = ReportAtOnce;
    Start();
    ASSERT_EQ(analytics.Count("loading_start"), 1u);
    auto& start = *analytics.Named("loading_start")[0];
    EXPECT_EQ(ParamNames(start), std::vector<std::string>{"loading_sequence_id"});
    // std::get throws std::bad_variant_access when the variant holds another type, so this line
    // also checks that the id was sent as text.
    auto id = std::get<std::string>(start.params[0].value);
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(id, init.LoadingSequenceId);
    EXPECT_TRUE(world->Logged("No existing timestamps found", "Core"));

    world->Frames(1);
    ASSERT_EQ(analytics.Count("loading_end"), 1u);
    auto& end = *analytics.Named("loading_end")[0];
    EXPECT_EQ(ParamNames(end), (std::vector<std::string>{"loading_sequence_id", "loading_time"}));
    // The same id in both events is what ties the start and end of one run together.
    EXPECT_EQ(end.params[0].value, AnalyticsValue(id));
    // Checks the type alone, which leaves the test independent of how long a frame takes.
    EXPECT_TRUE(std::holds_alternative<double>(end.params[1].value));
}

// The store is filled as if an earlier run had lost focus 100 seconds ago and quit 10 seconds ago.
// With no pause moment stored, the event carries no pause parameters.
TEST_F(SystemsTest, LoadingStartCarriesThePreviousRunAndDeletesIt) {
    const int64_t now = clock.UtcNowSeconds();
    store.Set(AppKillDetection::KeyFor(AppKillDetection::Event::quit), std::to_string(now - 10));
    store.Set(AppKillDetection::KeyFor(AppKillDetection::Event::focus_lost), std::to_string(now - 100));
    EXPECT_EQ(AppKillDetection::KeyFor(AppKillDetection::Event::pause), "AppKillDetection.Timestamp_pause");
    Start();
    auto& start = *analytics.Named("loading_start")[0];
    EXPECT_EQ(
        ParamNames(start),
        (std::vector<std::string>{"loading_sequence_id", "current_timestamp_utc", "focus_lost_timestamp_utc",
                                  "seconds_since_focus_lost", "quit_timestamp_utc", "seconds_since_quit"}));
    EXPECT_EQ(start.params[1].value, AnalyticsValue(now));
    EXPECT_EQ(start.params[2].value, AnalyticsValue(now - 100));
    // Comparing variants compares the held type before the value, so the expected number is built
    // as int64_t to match what was recorded.
    EXPECT_EQ(start.params[3].value, AnalyticsValue(int64_t(100)));
    EXPECT_EQ(start.params[5].value, AnalyticsValue(int64_t(10)));
    // The start consumes the stored moments. Were they kept, the next start would describe the
    // same old run again.
    EXPECT_FALSE(store.HasKey(AppKillDetection::KeyFor(AppKillDetection::Event::quit)));
    EXPECT_FALSE(store.HasKey(AppKillDetection::KeyFor(AppKillDetection::Event::focus_lost)));

    // This run's moments are recorded from now on.
    clock.AdvanceSeconds(30);
    ctx.facade.Notify(AppSubsystemEvents::PauseChanged, true);
    ctx.facade.Notify(AppSubsystemEvents::FocusChanged, true);  // gaining focus is not recorded
    // The clock was moved by 30 seconds first, so this value can only come from the notification
    // and not from the start.
    EXPECT_EQ(store.Get(AppKillDetection::KeyFor(AppKillDetection::Event::pause)), std::to_string(now + 30));
    EXPECT_FALSE(store.HasKey(AppKillDetection::KeyFor(AppKillDetection::Event::focus_lost)));
}

// Slow keeps the main phase open for 15 seconds, giving events at 5, 10 and 15 seconds. Lazy is
// registered from the beginning but is not listed in the parameters, since it takes no part in
// this phase.
TEST_F(SystemsTest, ProgressIsReportedEveryFiveSecondsOfTheMainPhaseOnly) {
    auto& slow = System("Slow");
    auto& lazy = System("Lazy", {}, /*lazy=*/true);
    Start();
    world->Advance(4.9);
    EXPECT_EQ(analytics.Count("loading_progress"), 0u);
    world->Advance(0.1);
    ASSERT_EQ(analytics.Count("loading_progress"), 1u);
    auto& p = *analytics.Named("loading_progress")[0];
    EXPECT_EQ(ParamNames(p),
              (std::vector<std::string>{"loading_sequence_id", "loading_time", "System_Slow"}));
    EXPECT_EQ(p.params[2].value, AnalyticsValue(std::string("InProgress")));
    EXPECT_TRUE(world->Logged("System_Slow=InProgress", "Core"));
    world->Advance(10);
    // Ten more seconds contain two more intervals, so 1 + 2 = 3.
    EXPECT_EQ(analytics.Count("loading_progress"), 3u);

    slow.MarkInitialized();
    world->Frames(1);
    EXPECT_EQ(analytics.Count("loading_end"), 1u);
    lazyInit.Invoke();
    EXPECT_EQ(lazy.starts, 1);
    world->Advance(20);
    // Twenty seconds would have held four more intervals had the reporting gone on.
    EXPECT_EQ(analytics.Count("loading_progress"), 3u);  // stopped at the end; none while lazy
    EXPECT_EQ(analytics.Count("loading_start"), 1u);
    lazy.MarkInitialized();
    world->Frames(1);
    EXPECT_TRUE(init.LazySystemsInitialized);
    EXPECT_EQ(lazyDoneCount, 1);
    // One notification for the main phase and one for the lazy phase. The analytics events are not
    // repeated for the second.
    EXPECT_EQ(ctx.facade.HistoryCount(InitializerEvents::AllSystemsInitialized), 2u);
    EXPECT_EQ(analytics.Count("loading_end"), 1u);
}

// The exception is caught around Initialize and turned into an Error report, which satisfies a
// dependency like any other report. Without that, one failing system would hold After and the
// whole phase forever.
TEST_F(SystemsTest, AnInitializeThatThrowsCompletesWithErrorAndDependentsStillStart) {
    auto& broken = System("Broken");
    auto& after = System("After", {&broken});
    broken.onInitialize = [](ScriptedSystem&) { throw std::runtime_error("no disk"); };
    after.onInitialize = ReportAtOnce;
    Start();
    world->Frames(1);
    EXPECT_TRUE(broken.Initialized());
    EXPECT_EQ(broken.InitializationStatus, SystemInitializationStatus::Error);
    EXPECT_TRUE(world->Logged("Error initializing system Broken.", "Core", LogSeverity::Alert));
    // Although the exception is swallowed, it is still passed on to the crash recorder.
    EXPECT_FALSE(world->crash.exceptions.empty());
    EXPECT_EQ(after.starts, 1);
    world->Frames(1);
    EXPECT_TRUE(init.MainSystemsInitialized);
}

// The limit is 2 seconds, so nothing happens at 1.9 and the forced report comes at 2.0. It uses
// the same queue as a real report, hence the extra frames before the system counts as initialized.
TEST_F(SystemsTest, FailSafeForcesTheReportAndALateRealReportIsIgnored) {
    auto& stuck = System("Stuck");
    stuck._useFailsafe = true;
    stuck._forceInitTime = 2;
    int raised = 0;
    subs += stuck.onSystemInitialized.Add([&] { ++raised; });
    Start();
    world->Advance(1.9);
    EXPECT_EQ(analytics.Count("system_force_init"), 0u);
    world->Advance(0.1);
    ASSERT_EQ(analytics.Count("system_force_init"), 1u);
    auto& e = *analytics.Named("system_force_init")[0];
    EXPECT_EQ(ParamNames(e), (std::vector<std::string>{"system", "time"}));
    EXPECT_EQ(e.params[0].value, AnalyticsValue(std::string("Stuck")));
    EXPECT_TRUE(stuck._wasForceInit);
    world->Frames(2);
    EXPECT_TRUE(stuck.Initialized());
    EXPECT_TRUE(world->Logged("Forcefully initializing system: Stuck", "Systems", LogSeverity::Warning));
    EXPECT_TRUE(init.MainSystemsInitialized);
    stuck.MarkInitialized(SystemInitializationStatus::Error);
    world->Frames(1);
    EXPECT_EQ(raised, 1);
    // The late Error does not replace the Ok set by the forced report, because the first report
    // stands here too.
    EXPECT_EQ(stuck.InitializationStatus, SystemInitializationStatus::Ok);
}

// The limit of 1 second passes well within the 5 seconds advanced, but the report made at the
// start has been applied long before.
TEST_F(SystemsTest, AFailSafeDoesNotFireAfterARealReport) {
    auto& quick = System("Quick");
    quick._useFailsafe = true;
    quick._forceInitTime = 1;
    quick.onInitialize = ReportAtOnce;
    Start();
    world->Advance(5);
    EXPECT_EQ(analytics.Count("system_force_init"), 0u);
    EXPECT_FALSE(quick._wasForceInit);
}

TEST_F(SystemsTest, SubsystemsAndSubsystemCreatorsJoinTheBus) {
    std::vector<std::string> order;
    // Added ahead of the real one on purpose, so the expected order cannot come from the order of
    // adding. After the factory, the flags are lazy, mock and enabled, in that order.
    init.AddSubsystem(
        "Mock",
        [&] {
            order.push_back("mock");
            return std::make_unique<PingSubsystem>();
        },
        false,
        /*mock=*/true);
    init.AddSubsystem("Real", [&] {
        order.push_back("real");
        return std::make_unique<PingSubsystem>();
    });
    init.AddSubsystem(
        "LazyOne",
        [&] {
            order.push_back("lazy");
            return std::make_unique<PingSubsystem>();
        },
        /*lazy=*/true);
    init.AddSubsystem(
        "Off",
        [&] {
            order.push_back("off");
            return std::make_unique<PingSubsystem>();
        },
        false, false, /*enabled=*/false);
    auto& creator = System<CreatorSystem>("Creator");
    // Keeps the main phase open, so the creator's report can be examined on its own before the
    // phase ends.
    auto& blocker = System("Blocker");
    Start();
    EXPECT_EQ(order, (std::vector<std::string>{"real", "mock"}));  // non-mock first, lazy ones later
    // Compared as a difference, since the bus already carries other systems such as analytics.
    const size_t before = ctx.facade.Systems().size();
    creator.MarkInitialized();
    world->Frames(1);
    EXPECT_EQ(ctx.facade.Systems().size(), before + 1);
    EXPECT_EQ(ctx.facade.Execute<std::string>(CreatedCommands::Ping), "pong");
    blocker.MarkInitialized();
    world->Frames(1);
    lazyInit.Invoke();
    // Lazy subsystems are built when the lazy event is raised; the disabled one is not built at
    // all.
    EXPECT_EQ(order, (std::vector<std::string>{"real", "mock", "lazy"}));
}

// The late relay is enabled after A has reported and gets no catch-up call. B's report shows that
// a relay answers for its own system alone, as the early count stays at 1.
TEST_F(SystemsTest, RelayComponentRaisesOnlyForReportsAfterItWasEnabled) {
    auto& a = System("A");
    auto& b = System("B");
    OnSystemInitialized early, late;
    int earlyCalls = 0, lateCalls = 0;
    early._system = &a;
    early._onSystemInitialized = [&] { ++earlyCalls; };
    early.OnEnable();
    Start();
    a.MarkInitialized();
    world->Frames(1);
    late._system = &a;
    late._onSystemInitialized = [&] { ++lateCalls; };
    late.OnEnable();
    b.MarkInitialized();
    world->Frames(1);
    EXPECT_EQ(earlyCalls, 1);
    EXPECT_EQ(lateCalls, 0);
}

// Pauses are counted per pauser, here the test and the app notification. Lifting one leaves the
// clock stopped; it moves again when the last is gone, and the 6 seconds in between are not made
// up.
TEST_F(SystemsTest, LoadingClockStopsWhilePaused) {
    registry.EnableAll();
    world->Advance(1);
    float t0 = loadingTime.Current();
    loadingTime.Pause(this);
    world->Advance(5);
    EXPECT_FLOAT_EQ(loadingTime.Current(), t0);
    ctx.facade.Notify(AppSubsystemEvents::PauseChanged, true);  // a second pauser
    loadingTime.Unpause(this);
    world->Advance(1);
    EXPECT_FLOAT_EQ(loadingTime.Current(), t0);
    ctx.facade.Notify(AppSubsystemEvents::PauseChanged, false);
    world->Advance(2);
    // The clock adds up many small float steps, hence a tolerance in place of an exact match.
    EXPECT_NEAR(loadingTime.Current(), t0 + 2, 1e-4);
}

TEST_F(SystemsTest, DependencyCheckReportsItsResult) {
    auto& ok = registry.Create<ServiceDependenciesFixer>("Fixer");
    auto& bad = registry.Create<ServiceDependenciesFixer>("BrokenFixer");
    init.AddSystem(ok);
    init.AddSystem(bad);
    std::function<void(std::string)> answerOk, answerBad;
    // Stores the answer callback without calling it, so the systems stay unfinished for as long as
    // the test wants.
    ok.checkDependencies = [&](std::function<void(std::string)> done) { answerOk = std::move(done); };
    bad.checkDependencies = [&](std::function<void(std::string)> done) { answerBad = std::move(done); };
    Start();
    world->Frames(3);
    EXPECT_FALSE(ok.Initialized());
    // The check may answer on another thread.
    std::thread worker([&] {
        answerOk("available");
        answerBad("missing_library");
    });
    // Joining first means both answers have been given, and the worker is finished, before this
    // thread reads any state.
    worker.join();
    world->Frames(1);
    EXPECT_TRUE(ok.Initialized());
    EXPECT_EQ(ok.InitializationStatus, SystemInitializationStatus::Ok);
    // Not available: an engine error naming the status, and an error report so the start-up goes on.
    EXPECT_TRUE(world->engineLines.Contains("missing_library", engine::EngineLogLevel::Error));
    EXPECT_EQ(bad.InitializationStatus, SystemInitializationStatus::Error);
    EXPECT_TRUE(init.MainSystemsInitialized);
}

}  // namespace
}  // namespace kestro
