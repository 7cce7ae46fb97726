/*
 * Tests a remote-config system from the start of a fetch to the values, analytics events and log
 * lines that come of it. The fixture keeps the fetch's answer in pending, so each test decides
 * when it comes, what it says and, in one case, on which thread. Start enables the variables and
 * begins the fetch, Answer delivers a document and runs the frames that apply it, and Attribute
 * then supplies the record by which overrides are chosen. The preset tests add a second held-back
 * answer, for the download that follows the fetch. The remaining tests need no fixture and check
 * condition matching, source validation, loaders and percent-encoding directly.
 */
#include <fstream>
#include <thread>

#include "engine/RemoteConfigSources.h"
#include "engine/TempDir.h"
#include "foundation/Analytics.h"
#include "foundation/RemoteConfigSystem.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

// Returns a marker in angle brackets for a null event, an absent parameter or a value of another
// type, so a failed comparison shows which of the three happened and no null pointer is followed.
std::string Text(const engine::RecordingAnalyticsSink::Event* e, std::string_view param) {
    if (!e) return "<no event>";
    auto* v = e->Find(param);
    if (!v) return "<missing>";
    // With a pointer argument get_if yields null on a type mismatch, where std::get would throw.
    auto* s = std::get_if<std::string>(v);
    return s ? *s : "<not text>";
}

struct Bonus {
    int coins = 0;
};
// The JSON library finds this function by argument-dependent lookup, so it must stay in the
// namespace of Bonus. A record without coins makes at() throw and does not read as 0.
void from_json(const engine::OrderedJson& j, Bonus& b) {
    b.coins = j.at("coins").get<int>();
}

// Answers the test-device question on the command bus.
class FakeGamesManager final : public Subsystem {
  public:
    explicit FakeGamesManager(bool qa) : qa_(qa) {}
    void AddSupportedCommandGroups() override { Commands.push_back(GamesManagerCommands::Type()); }
    // Gives the same bool to any command it receives, whatever the arguments. The result must hold
    // exactly a bool, because std::any does not convert between types when it is read.
    std::any ExecuteCommand(const Command&, const std::any&) override { return qa_; }

  private:
    bool qa_;
};

// A remote-config service whose fetch answers only when the test says so, and a remote-config system
// wired the way the composition root wires it, with one configurable integer that has overrides.
class RemoteConfigSystemTest : public GameTest {
  protected:
    // The callback writes to fetches and pending, which are initialized after service, so it may
    // run only once the whole fixture has been constructed. It answers nothing itself: the fetch
    // stays open until a test calls what is stored in pending.
    engine::DocumentRemoteConfig service{[this](std::function<void(bool, std::string)> answer) {
        ++fetches;
        pending = std::move(answer);
    }};
    // Holds one answer. A second fetch begun before the first is answered would overwrite it.
    std::function<void(bool, std::string)> pending;
    int fetches = 0;
    BoolEvent& onFetch = registry.Create<BoolEvent>("OnFetch");
    QuelloryAutoInitializer& init = registry.Create<QuelloryAutoInitializer>("Init");
    IntVariable_Configurable& maxRolls = registry.Create<IntVariable_Configurable>("MaxRolls");
    RemoteConfigSystem* system = nullptr;
    std::vector<bool> fetchEvents;
    // Members and not locals of SetUp, because the notifications they receive come long after
    // SetUp has returned.
    Subscription fetchSub, rollsSub;
    int rollsNotified = 0;

    // Wires the system but starts nothing. Tests rely on this gap to change the configuration, add
    // variables or set active values before they call Start.
    void SetUp() override {
        ctx.remoteConfig = &service;
        ctx.facade.CreateInstance();
        ctx.facade.AddSystem(std::make_unique<AnalyticsSubsystem>(analytics));
        init.LoadingSequenceId = "seq-1";
        // The key names the remote value, and the same key followed by _generic_override names the
        // document that holds its overrides.
        maxRolls.key = "max_rolls";
        maxRolls._defaultValue = 3;
        maxRolls._onFetch = &onFetch;
        system = &CreateRemoteConfigAssets(registry, init, onFetch);
        system->Config().objects = {&maxRolls};
        fetchSub = onFetch.Subscribe([this](const bool& ok) { fetchEvents.push_back(ok); });
        rollsSub = maxRolls.Subscribe([this] { ++rollsNotified; });
    }
    // The service is destroyed together with this fixture while ctx lives on, so the pointer goes
    // back to the default service first and does not dangle.
    void TearDown() override { ctx.remoteConfig = &ctx.defaultRemoteConfig; }

    // Variables are enabled before the system initializes. A test that needs time to pass between
    // the two steps makes both calls itself.
    void Start() {
        registry.EnableAll();
        system->Initialize();
    }
    // Ends the waiting fetch. The flag tells whether the transport succeeded, so a bad document is
    // passed with true and has to be rejected for its content.
    void Answer(bool ok, const std::string& text) {
        // A failed ASSERT leaves just this helper and the calling test goes on, so the later
        // expectations may fail as well.
        ASSERT_TRUE(pending) << "no fetch is waiting";
        // Moved out before the call, so that a fetch started from within the answer could store
        // its own callback without destroying the one that is running.
        auto answer = std::move(pending);
        answer(ok, text);
        // The answer alone changes no variable; its effect arrives while frames run on the main
        // thread.
        world->Frames(2);
    }
    // Fetches a document that holds the condition table and the override document of max_rolls.
    void StartWithOverrides(const std::string& overrides) {
        Start();
        AnswerWithOverrides(overrides);
    }
    // The document has no max_rolls entry, so the plain value stays at the default 3 and any other
    // number in a test must come from an override. An empty argument loads just the condition
    // table.
    void AnswerWithOverrides(const std::string& overrides) {
        // A braced list made up of pairs that begin with a string becomes a JSON object, and any
        // other list an array. Thus conditions is an array of three objects. The override document
        // goes in as a string, JSON text within JSON.
        engine::Json doc = {{"config_override_conditions",
                             {{"conditions",
                               {{{"name", "fb"}, {"network", "facebook|fb"}},
                                {{"name", "google"}, {"network", "google"}},
                                {{"name", "movarin"}, {"is_movarin_user", true}}}}}},
                            {"max_rolls_generic_override", overrides}};
        Answer(true, engine::DumpCompact(doc));
    }
    // The record is stored before the state is announced, because the announcement is what
    // evaluates the overrides. In the opposite order they would be tested against the previous
    // record.
    void Attribute(const std::string& network, AttributionState state) {
        registry.Get<AttributionDataVariable>("AttributionData").SetValue({network, "", ""});
        system->AttributionUpdated(state);
    }
};

TEST_F(RemoteConfigSystemTest, FetchInTimeActivatesSyncsAndReportsSuccess) {
    Start();
    ASSERT_EQ(fetches, 1);
    // The start event is already there while the fetch is still open. at(0) throws when no such
    // event was recorded, which fails the test without reading past the end.
    auto* start = analytics.Named("remote_config_start").at(0);
    EXPECT_EQ(Text(start, "loading_sequence_id"), "seq-1");
    EXPECT_EQ(Text(start, "blocking"), "false");
    EXPECT_FALSE(system->Initialized());

    Answer(true, R"({"max_rolls": 7})");
    // The braces build a list with the single element true, so this checks the number of fetch
    // events as well as their outcome.
    EXPECT_EQ(fetchEvents, std::vector<bool>{true});
    EXPECT_EQ(maxRolls.Value(), 7);
    // Counted since SetUp, so taking the default 3 at enabling added no notification of its own.
    EXPECT_EQ(rollsNotified, 1);
    EXPECT_TRUE(system->Initialized());
    EXPECT_EQ(system->InitializationStatus, SystemInitializationStatus::Ok);
    EXPECT_EQ(Text(analytics.Named("remote_config_fetch").at(0), "status"), "success");
    auto* done = analytics.Named("remote_config_initialized").at(0);
    EXPECT_EQ(Text(done, "success"), "true");
    EXPECT_EQ(Text(done, "error"), "");
    EXPECT_EQ(Text(done, "loading_sequence_id"), "seq-1");
    // Only presence is checked here, since the fixture sets up no loading clock. The next test
    // checks the number.
    EXPECT_NE(done->Find("net_init_duration"), nullptr);
}

// The clock counts 1.5 s before Initialize, 1.0 s after it and 0.5 s after the pause, which makes
// 3.0 s. The 5.0 s between the two pause events are left out; with them the value would be 8.0.
TEST_F(RemoteConfigSystemTest, NetInitDurationIsTheLoadingClockWithoutTheTimeInTheBackground) {
    auto& onPause = registry.Create<BoolEvent>("OnPause");
    auto& clock = registry.Create<LoadingTime>("LoadingTime");
    clock._onPause = &onPause;
    system->loadingTime = &clock;
    // Called apart from Initialize, unlike in Start, so that 1.5 s can pass between them. The
    // clock must be attached before this point to be enabled with the rest.
    registry.EnableAll();
    world->Advance(1.5);  // other systems load before this one starts
    system->Initialize();
    world->Advance(1.0);
    onPause.Invoke(true);
    world->Advance(5.0);  // in the background: the clock stands still
    onPause.Invoke(false);
    world->Advance(0.5);
    // Read before Answer, which runs two more frames. The tolerance of 0.1 leaves room for the
    // time they take.
    float expected = clock.Current();
    Answer(true, R"({"max_rolls": 7})");
    auto* done = analytics.Named("remote_config_initialized").at(0);
    auto* value = done->Find("net_init_duration");
    ASSERT_NE(value, nullptr);
    // The duration is sent as a number, while success in the same event is the text "true" or
    // "false".
    ASSERT_TRUE(std::holds_alternative<double>(*value));
    EXPECT_NEAR(std::get<double>(*value), 3.0, 0.1);
    EXPECT_NEAR(std::get<double>(*value), expected, 0.1);
}

// After 9.9 s the system still waits, and at 9.9 + 0.2 = 10.1 s it has given up, so the limit lies
// between the two.
TEST_F(RemoteConfigSystemTest, TimeOutCompletesWithErrorAndIgnoresTheLateAnswer) {
    Start();
    world->Advance(9.9);
    EXPECT_FALSE(system->Initialized());
    world->Advance(0.2);
    world->Frames(1);
    ASSERT_TRUE(system->Initialized());
    EXPECT_EQ(system->InitializationStatus, SystemInitializationStatus::Error);
    EXPECT_EQ(fetchEvents, std::vector<bool>{false});
    auto* done = analytics.Named("remote_config_initialized").at(0);
    EXPECT_EQ(Text(done, "success"), "false");
    // The message ends right after "reason: " because the fetch has not failed, it is merely
    // unanswered, and so there is no reason to append.
    EXPECT_EQ(Text(done, "error"), "FetchAsync time out. Last fetch status: Pending with reason: ");
    EXPECT_EQ(Text(analytics.Named("remote_config_fetch").at(0), "status"), "pending");
    EXPECT_TRUE(world->Logged("FetchAsync time out", "RemoteConfig"));

    // The late answer is well formed and reports success, so the time-out alone can be why 9 is
    // not taken. The value stays at 3 and neither the fetch event nor the analytics event is sent
    // a second time.
    Answer(true, R"({"max_rolls": 9})");
    EXPECT_EQ(maxRolls.Value(), 3);
    EXPECT_EQ(fetchEvents.size(), 1u);
    EXPECT_EQ(analytics.Count("remote_config_initialized"), 1u);
    EXPECT_TRUE(world->Logged("after the time-out", "RemoteConfig"));
}

TEST_F(RemoteConfigSystemTest, AnswerFromAnotherThreadIsAppliedOnTheMainThread) {
    Start();
    // Answer is not used here, since it would run frames at once and hide the moment at which the
    // document has arrived but has not been applied.
    auto answer = std::move(pending);
    std::thread worker([&] { answer(true, R"({"max_rolls": 11})"); });
    // Joining first means the worker has finished before the value is read, so the 3 below is not
    // just a matter of timing.
    worker.join();
    EXPECT_EQ(maxRolls.Value(), 3);  // nothing touched off the main thread
    world->Frames(2);
    EXPECT_EQ(maxRolls.Value(), 11);
    EXPECT_EQ(system->InitializationStatus, SystemInitializationStatus::Ok);
}

// One unusable document: name becomes part of the test's name, and reason is a fragment expected
// somewhere in the reported failure reason.
struct BadDocument {
    const char* name;
    std::string text;
    const char* reason;
};
class RemoteConfigBadDocumentTest : public RemoteConfigSystemTest,
                                    public ::testing::WithParamInterface<BadDocument> {};

// The service already holds 5 for max_rolls while the variable's default is 3. Reading 5
// afterwards shows that a failed fetch leaves the earlier remote value in force and does not fall
// back to the default. The stored coins stand for player data that must survive too.
TEST_P(RemoteConfigBadDocumentTest, IsLoggedAndKeepsValuesAndPlayerData) {
    store.Set("coins", "250");
    service.SetActiveValue("max_rolls", "5");
    Start();
    // Passes true, so the transport counts as successful and the failure can come only from
    // checking the text.
    Answer(true, GetParam().text);
    EXPECT_EQ(maxRolls.Value(), 5);
    EXPECT_EQ(system->InitializationStatus, SystemInitializationStatus::Error);
    EXPECT_EQ(store.Get("coins"), "250");
    EXPECT_TRUE(world->Logged("Remote config fetch failed", "RemoteConfig"));
    auto* fetch = analytics.Named("remote_config_fetch").at(0);
    EXPECT_EQ(Text(fetch, "status"), "failure");
    EXPECT_NE(Text(fetch, "reason").find(GetParam().reason), std::string::npos) << Text(fetch, "reason");
    EXPECT_EQ(Text(analytics.Named("remote_config_initialized").at(0), "success"), "false");
}

// The first text lacks its closing brace. The second is balanced, so nothing but its 100 levels
// can be objected to, and the third is valid JSON of the wrong kind. The names use letters and
// underscores because GoogleTest accepts no spaces or dashes in them.
INSTANTIATE_TEST_SUITE_P(
    Documents, RemoteConfigBadDocumentTest,
    ::testing::Values(BadDocument{"malformed", R"({"max_rolls": 7)", "malformed json"},
                      BadDocument{"too_deep", std::string(100, '[') + std::string(100, ']'), "nested deeper"},
                      BadDocument{"not_an_object", "[1, 2]", "not a json object"}),
    [](const auto& info) { return std::string(info.param.name); });

// Works without Initialize or a fetch: each value is put straight into the service and read by
// Sync.
TEST_F(RemoteConfigSystemTest, ConfigurableScalarsTakeUsableRemoteTextsOnly) {
    auto& flag = registry.Create<BoolVariable_Configurable>("Flag");
    flag.key = "flag";
    auto& speed = registry.Create<FloatVariable_Configurable>("Speed");
    speed.key = "speed";
    speed._defaultValue = 1.5f;
    registry.EnableAll();
    world->Frames(1);
    rollsNotified = 0;

    struct Case {
        const char* text;
        int rolls;
        bool notified;
        bool logged;
    };
    // Cut down to 32 bits, 5000000000 would become 705032704, and -2147483649, one below the
    // smallest int, would become 2147483647. Both must leave the default 3 and log an error.
    const Case cases[] = {
        {"", 3, false, false},           // empty keeps the default silently
        {"7", 7, true, false},           //
        {"5000000000", 3, false, true},  // wider than 32 bits: no wrap-around
        {"-2147483649", 3, false, true}, {"abc", 3, false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // An error left over from the previous case would otherwise satisfy the log check of this
        // one.
        world->logs.clear();
        // Zeroed before the reset to the default, so the step from 7 back to 3 in the third case
        // must not notify either.
        rollsNotified = 0;
        maxRolls.SetDefaultValue();
        service.SetActiveValue("max_rolls", c.text);
        maxRolls.Sync();
        world->Frames(1);
        EXPECT_EQ(maxRolls.Value(), c.rolls);
        EXPECT_EQ(rollsNotified > 0, c.notified);
        EXPECT_EQ(world->Logged("max_rolls", "RemoteConfig", LogSeverity::Error), c.logged);
    }

    service.SetActiveValue("flag", "TRUE");
    flag.Sync();
    EXPECT_TRUE(flag.Value());
    // The flag is true at this point, so false shows that an unknown text is read as false and
    // does not keep the previous value.
    service.SetActiveValue("flag", "yes");
    flag.Sync();
    EXPECT_FALSE(flag.Value());
    EXPECT_TRUE(world->Logged("flag", "RemoteConfig", LogSeverity::Error));
    service.SetActiveValue("speed", "1e39");  // beyond float: would become infinity
    speed.Sync();
    EXPECT_EQ(speed.Value(), 1.5f);
    EXPECT_TRUE(world->Logged("speed", "RemoteConfig", LogSeverity::Error));
}

// A remote bool reads as a stored one: "true" in any case is true, any other text false (logged when it
// is not "false" either), also for a flag whose default is true; only an empty text keeps the default.
TEST_F(RemoteConfigSystemTest, RemoteAndOverrideBoolsReadAsStoredBools) {
    auto& flag = registry.Create<BoolVariable_Configurable>("Flag");
    flag.key = "flag";
    flag._defaultValue = true;
    registry.EnableAll();
    struct Case {
        const char* text;
        bool value;
        bool logged;
    };
    // " True " shows that surrounding spaces are dropped, "truely" that the whole text is compared
    // and not just its beginning, and "1" that numbers have no truth value here.
    const Case cases[] = {
        {"", true, false},       {"TRUE", true, false}, {" True ", true, false}, {"false", false, false},
        {"FaLsE", false, false}, {"1", false, true},    {"yes", false, true},    {"truely", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Back to true before each reading, so a false result comes from the text at hand and not
        // from the case before.
        flag.SetDefaultValue();
        world->logs.clear();
        service.SetActiveValue("flag", c.text);
        flag.Sync();
        EXPECT_EQ(flag.Value(), c.value);
        EXPECT_EQ(world->Logged("flag", "RemoteConfig", LogSeverity::Error), c.logged);
        // The empty text is tried through Sync only; the other texts must give the same value and
        // the same logging through both ways in.
        if (!*c.text) continue;
        flag.SetDefaultValue();
        world->logs.clear();
        flag.LoadOverride(c.text);
        EXPECT_EQ(flag.Value(), c.value);
        EXPECT_EQ(world->Logged("flag", "RemoteConfig", LogSeverity::Error), c.logged);
    }
}

// The configuration's dontSync flag is carried, not consulted: overrides still apply.
TEST_F(RemoteConfigSystemTest, OverridesApplyWhateverDontSyncHolds) {
    system->Config().dontSync = true;
    StartWithOverrides(R"({"overrides": [{"name": "fb5", "conditions": ["fb"], "config": 5}]})");
    // "Facebook Ads" contains the piece "facebook" of the pattern "facebook|fb", so the condition
    // named fb holds.
    Attribute("Facebook Ads", AttributionState::Final);
    EXPECT_EQ(maxRolls.Value(), 5);
}

// A pattern of "*" or "" accepts any text, even an empty one. Otherwise one piece between the bars
// must occur within the text, regardless of case, as "google" does in "GOOGLEADWORDS".
TEST(ConfigOverrideConditionTest, PatternsMatchPiecesInAnyCaseAndEmptyPiecesMatchNothing) {
    struct Case {
        const char* pattern;
        const char* actual;
        bool matches;
    };
    // The middle piece of "a||b" is empty, and an empty text is contained in every other text.
    // Such pieces have to be skipped, or "zzz" would match.
    const Case cases[] = {
        {"facebook|google", "Facebook Ads", true},
        {"facebook|google", "GOOGLEADWORDS", true},
        {"facebook|google", "unity", false},
        {"facebook|google", "", false},
        {"*", "", true},
        {"", "", true},
        {"*", "anything", true},
        {"unity", "", false},
        {"Unity", "unityads", true},
        {"a||b", "zzz", false},
        {"a|", "zzz", false},
        {"|", "zzz", false},
        {"a||b", "xbx", true},
        {"a|b", "xa|bx", true},  // the whole pattern, too
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " vs " + c.actual);
        EXPECT_EQ(ConfigOverrideCondition::PatternMatches(c.pattern, c.actual), c.matches);
    }
}

// A field that is not set places no demand on the record, and the fields that are set must all
// hold together. The checks build on one another, since c keeps what earlier lines assigned.
TEST(ConfigOverrideConditionTest, FlagsMustMatchWhenSet) {
    AttributionRecord record{"fb", "spring", "site9"};
    ConfigOverrideCondition c;
    c.network = "fb";
    // Matches by containment like the network: "site" occurs in "site9".
    c.site_id = "site";
    EXPECT_TRUE(c.IsValid(record, false, std::nullopt, std::nullopt));
    c.oldIsPayToEarnUser = true;
    EXPECT_FALSE(c.IsValid(record, false, std::nullopt, std::nullopt));
    EXPECT_TRUE(c.IsValid(record, true, std::nullopt, std::nullopt));
    c.is_movarin_user = false;
    EXPECT_FALSE(c.IsValid(record, true, std::nullopt, std::nullopt));  // unknown is not "false"
    EXPECT_TRUE(c.IsValid(record, true, std::nullopt, false));
    EXPECT_FALSE(c.IsValid(record, true, std::nullopt, true));
    // The arguments below are those that passed two checks earlier, so the campaign alone,
    // "autumn" against "spring", causes the rejection.
    c.campaign = "autumn";
    EXPECT_FALSE(c.IsValid(record, true, std::nullopt, false));
}

// The same record is judged twice. The override is passed over while the state is Preliminary and
// applied once it is Final.
TEST_F(RemoteConfigSystemTest, FinalOverrideWaitsForTheFinalAttribution) {
    StartWithOverrides(R"({"overrides":[{"name":"late","conditions":["fb"],"timing":"final","config":12}]})");
    Attribute("FB", AttributionState::Preliminary);
    EXPECT_EQ(maxRolls.Value(), 3);
    EXPECT_TRUE(
        world->Logged("Skipping late override for final timing, current state is Preliminary", "Core"));
    // Announces just the new state; the record stored by Attribute is still in place and needs no
    // second SetValue.
    system->AttributionUpdated(AttributionState::Final);
    EXPECT_EQ(maxRolls.Value(), 12);
    EXPECT_TRUE(world->Logged("Conditions met for max_rolls override: late", "Core"));
}

// The first entry asks for google and is passed over, the second gives 8, and the third would give
// 9 if the search went on. The second also shows that "combined" applies at a preliminary state
// and that a number may be written as text.
TEST_F(RemoteConfigSystemTest, FirstMatchingOverrideWins) {
    StartWithOverrides(R"({"overrides":[
        {"name":"other","conditions":["google"],"config":20},
        {"name":"first","conditions":["fb"],"timing":"combined","config":"8"},
        {"name":"second","conditions":["fb"],"config":9}]})");
    Attribute("facebook", AttributionState::Preliminary);
    EXPECT_EQ(maxRolls.Value(), 8);
    EXPECT_TRUE(world->Logged("Conditions not met for max_rolls override: other", "Core"));
}

TEST_F(RemoteConfigSystemTest, RecordOverrideUpdatesTheTextAndTheRecord) {
    auto& bonus = registry.Create<JSONVariable_Configurable<Bonus>>("Bonus");
    bonus.key = "bonus";
    bonus._defaultValue = R"({"coins":10})";
    // SetUp lists maxRolls alone, so this variable has to be added to the configured objects
    // before Start.
    system->Config().objects.push_back(&bonus);
    // Stored directly in the service because AnswerWithOverrides carries a document for max_rolls
    // only. It outlasts the fetch, whose document does not mention this key.
    service.SetActiveValue("bonus_generic_override",
                           R"({"overrides":[{"name":"rich","conditions":["fb"],"config":{"coins":50}}]})");
    StartWithOverrides("");
    EXPECT_EQ(bonus.objectValue.coins, 10);
    Attribute("fb", AttributionState::Final);
    // The object under config becomes the variable's text, and the record is parsed again with it.
    // Checking both catches an update that changes the text but leaves coins at 10.
    EXPECT_EQ(bonus.Value(), R"({"coins":50})");
    EXPECT_EQ(bonus.objectValue.coins, 50);
}

// The conditions of an override are alternatives: google is enough on its own, and the unknown
// name costs a logged error but does not end the search.
TEST_F(RemoteConfigSystemTest, MissingConditionIsLoggedAndTheOthersStillTested) {
    StartWithOverrides(R"({"overrides":[{"name":"o","conditions":["nope","google"],"config":4}]})");
    Attribute("google", AttributionState::Final);
    EXPECT_EQ(maxRolls.Value(), 4);
    EXPECT_TRUE(world->Logged("Condition \"nope\" not found in ConfigOverrideConditionDB", "Core",
                              LogSeverity::Error));
}

// Each document fails at a later stage than a mere absence of overrides: parsing, shape, timing
// name, conversion to an integer or range. The first four fields of a case are its label, the
// text, the expected log fragment and the log channel.
TEST_F(RemoteConfigSystemTest, BadOverridesChangeNothing) {
    struct Case {
        const char* name;
        const char* document;
        const char* logged;
        const char* channel;
    };
    const Case cases[] = {
        {"malformed", R"({"overrides":[)", "Failed to deserialize override value for max_rolls", "Core"},
        {"wrong shape", R"({"overrides":{"name":"x"}})", "Failed to deserialize override value for max_rolls",
         "Core"},
        {"unknown timing", R"({"overrides":[{"name":"o","conditions":["fb"],"timing":"later","config":6}]})",
         "Unknown timing value: \"later\". Expected 'preliminary', 'final', or 'combined'.", "Core"},
        {"not an integer", R"({"overrides":[{"name":"o","conditions":["fb"],"config":"six"}]})",
         "Override value for max_rolls", "RemoteConfig"},
        {"too wide", R"({"overrides":[{"name":"o","conditions":["fb"],"config":5000000000}]})",
         "out of the 32-bit range", "RemoteConfig"},
    };
    // Loads the condition table, without which fb would be unknown and the later cases would fail
    // for another reason.
    StartWithOverrides("");
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        world->logs.clear();
        service.SetActiveValue("max_rolls_generic_override", c.document);
        // 5 differs from the default 3 and from the 6 in the unknown-timing case, so keeping it
        // rules out both a reset and an applied override.
        maxRolls.SetValue(5);
        Attribute("fb", AttributionState::Final);
        EXPECT_EQ(maxRolls.Value(), 5);
        EXPECT_TRUE(world->Logged(c.logged, c.channel, LogSeverity::Error));
    }
}

// The attribution arrives first and the overrides second. The state announced on the bus has to be
// remembered until the fetch ends, since nothing announces it again.
TEST_F(RemoteConfigSystemTest, OverridesWaitForAttributionAnnouncedOnTheBus) {
    Start();
    // Attribute would call the system directly; here the record is merely stored, so that the bus
    // is the only way the system learns of the state.
    registry.Get<AttributionDataVariable>("AttributionData").SetValue({"google", "", ""});
    ctx.facade.Notify(AttributionEvents::StateUpdated, AttributionState::Final);  // before the fetch ends
    EXPECT_EQ(maxRolls.Value(), 3);
    AnswerWithOverrides(R"({"overrides":[{"name":"g","conditions":["google"],"config":6}]})");
    EXPECT_EQ(maxRolls.Value(), 6);

    // A later fetch writes the plain remote value again until the next attribution update.
    system->SyncAllOverrides();
    // Raises the fetch event by hand in place of a second fetch. The service has no plain
    // max_rolls value, so the variable returns to its default 3.
    onFetch.Invoke(true);
    EXPECT_EQ(maxRolls.Value(), 3);
}

// Overrides and conditions are loaded but no attribution state has been announced. That is a
// normal situation, so it is logged as Info and not as an error.
TEST_F(RemoteConfigSystemTest, WithoutAttributionNothingIsOverridden) {
    StartWithOverrides(R"({"overrides":[{"name":"g","conditions":["fb"],"config":6}]})");
    system->SyncAllOverrides();
    EXPECT_EQ(maxRolls.Value(), 3);
    EXPECT_TRUE(
        world->Logged("Attribution not yet updated, skipping overrides sync", "Core", LogSeverity::Info));
}

TEST_F(RemoteConfigSystemTest, RewardsAppFlagsComeFromExpressionVariablesOnTheBus) {
    StartWithOverrides(R"({"overrides":[{"name":"m","conditions":["movarin"],"config":2}]})");
    // The commands below reach the system through this subsystem, so it has to be added before the
    // first Execute.
    ctx.facade.AddSystem(system->CreateSubsystem());
    // The movarin condition names no network, so the empty one does not matter. It fails because
    // the flag's value is still unknown.
    Attribute("", AttributionState::Final);
    EXPECT_EQ(maxRolls.Value(), 3);
    // The pair's types are spelled out because commands receive their arguments as std::any, where
    // a pair of character pointers would be a different type from a pair of strings.
    ctx.facade.Execute(RemoteConfigCommands::SetExpressionVariable,
                       std::pair<std::string, std::string>("is_movarin_user", "true"));
    EXPECT_EQ(ctx.facade.Execute<std::string>(RemoteConfigCommands::GetExpressionVariable,
                                              std::string("is_movarin_user")),
              "true");
    ctx.facade.Execute(RemoteConfigCommands::AttributionUpdated, AttributionState::Final);
    EXPECT_EQ(maxRolls.Value(), 2);
}

// Condition names are looked up with exact case, so "Google" finds nothing, although network
// patterns ignore case. An empty remote text leaves the table loaded by the fetch as it was.
TEST_F(RemoteConfigSystemTest, ConditionTableKeepsItsValueOnAnEmptyRemoteText) {
    StartWithOverrides("");
    auto& table = registry.Get<ConfigOverrideConditionsVariable>("ConfigOverrideConditions");
    ASSERT_NE(table.GetCondition("google"), nullptr);
    EXPECT_EQ(table.GetCondition("Google"), nullptr);
    service.SetActiveValue("config_override_conditions", "");
    table.Sync();
    EXPECT_NE(table.GetCondition("google"), nullptr);
}

// Test presets: downloaded after the fetch, only on a test device and only over https.
class RemoteConfigPresetTest : public RemoteConfigSystemTest {
  protected:
    EndpointsConfigVariable& endpoints = registry.Create<EndpointsConfigVariable>("Endpoints");
    std::vector<std::string> requested;
    // Keeps the download open until a test calls it, as pending does for the fetch.
    engine::HttpGetDone presetAnswer;

    // Must run before Start, because the download is requested while the fetch's answer is being
    // processed. Replacing httpGet keeps the test off the network and records each requested
    // address.
    void Prepare(bool qa, const std::string& address) {
        ctx.facade.AddSystem(std::make_unique<FakeGamesManager>(qa));
        endpoints._defaultValue.getPresetURL = address;
        system->_endpoints = &endpoints;
        system->_appId = "com.example.dice";
        system->httpGet = [this](const std::string& url, double, engine::HttpGetDone done) {
            requested.push_back(url);
            presetAnswer = std::move(done);
        };
        // The space and the ampersand would break or split a query, so the name shows whether it
        // is encoded before it goes into the address.
        store.Set(RemoteConfigSystem::SavedPresetNameKey, "big wins&more");
    }
};

// Both placeholders are filled in, and the name becomes big%20wins%26more. The fetch is over by
// then, yet initialization stays open until the preset arrives.
TEST_F(RemoteConfigPresetTest, PresetOnATestDeviceFeedsTheOverrides) {
    Prepare(true, "https://presets.example.com/{appId}/get?name={presetName}");
    StartWithOverrides("");
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0], "https://presets.example.com/com.example.dice/get?name=big%20wins%26more");
    EXPECT_FALSE(system->Initialized());
    // Here the override document is a nested object and not a string as in the fetched document;
    // both forms are accepted. It takes the place of the empty text that came with the fetch.
    presetAnswer(
        true,
        R"({"max_rolls_generic_override":{"overrides":[{"name":"p","conditions":["fb"],"config":15}]}})");
    world->Frames(2);
    EXPECT_EQ(system->InitializationStatus, SystemInitializationStatus::Ok);
    Attribute("fb", AttributionState::Final);
    EXPECT_EQ(maxRolls.Value(), 15);
}

// One reason to go without a preset: qa is the answer to the test-device question, and logged is
// the fragment that must explain the skip.
struct SkippedPreset {
    const char* name;
    bool qa;
    const char* address;
    const char* logged;
};
class RemoteConfigSkippedPresetTest : public RemoteConfigPresetTest,
                                      public ::testing::WithParamInterface<SkippedPreset> {};

// A skipped preset is no failure, so initialization ends with Ok and does not wait for anything
// further.
TEST_P(RemoteConfigSkippedPresetTest, IsNotDownloaded) {
    Prepare(GetParam().qa, GetParam().address);
    StartWithOverrides("");
    EXPECT_TRUE(requested.empty());
    EXPECT_EQ(system->InitializationStatus, SystemInitializationStatus::Ok);
    EXPECT_TRUE(world->Logged(GetParam().logged, "RemoteConfig"));
}

INSTANTIATE_TEST_SUITE_P(
    Presets, RemoteConfigSkippedPresetTest,
    ::testing::Values(SkippedPreset{"player_device", false, "https://presets.example.com/{presetName}",
                                    "not a test device"},
                      SkippedPreset{"plain_http", true, "http://presets.example.com/{presetName}",
                                    "only https"},
                      SkippedPreset{"no_address", true, "", "No preset address"}),
    [](const auto& info) { return std::string(info.param.name); });

// The preset is optional: when its download stays unanswered for 10.1 s, initialization still
// completes with Ok. The late answer must not complete it again, hence the count of one.
TEST_F(RemoteConfigPresetTest, UnansweredPresetDownloadTimesOut) {
    Prepare(true, "https://presets.example.com/{presetName}");
    StartWithOverrides("");
    ASSERT_EQ(requested.size(), 1u);
    world->Advance(10.1);
    world->Frames(1);
    EXPECT_EQ(system->InitializationStatus, SystemInitializationStatus::Ok);
    EXPECT_TRUE(world->Logged("Preset download timed out", "RemoteConfig"));
    presetAnswer(true, "{}");  // too late: ignored
    world->Frames(1);
    EXPECT_EQ(analytics.Count("remote_config_initialized"), 1u);
}

// ---- sources ----

TEST(RemoteConfigSourcesTest, SourcesAreValidatedBeforeUse) {
    testing::TempDir dir;
    std::string file = dir.File("rc.json");
    std::ofstream(file) << R"({"max_rolls": "4"})";
    // The loader factory needs a usable HTTP function for web addresses; the last check passes
    // none and expects an error.
    auto get = [](const std::string&, double, engine::HttpGetDone done) { done(true, "{}"); };
    struct Case {
        std::string source;
        bool accepted;
    };
    const Case cases[] = {
        {"", true},
        {file, true},
        {"https://config.example.com/rc.json", true},
        {"HTTPS://Config.Example.com:8443/rc.json?v=1", true},
        {"http://127.0.0.1:8080/rc.json", true},
        {"http://127.9.9.9/rc.json", true},
        {"http://localhost/rc.json", true},
        {"http://[::1]:9000/rc.json", true},
        {"http://config.example.com/rc.json", false},
        {"http://127.0.0.1.example.com/rc.json", false},
        {"http://127.0.0.1@example.com/rc.json", false},
        {"http://128.0.0.1/rc.json", false},
        {"ftp://config.example.com/rc.json", false},
        {"file:///etc/passwd", false},
        {"https:///rc.json", false},
        {"https://config.example.com/a b", false},
        {dir.File("missing.json"), false},
        {dir.Path().string(), false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.source);
        auto made = engine::MakeRemoteConfigLoader(c.source, get, file);
        // A result holds either an error text or a loader, and the two checks together rule out
        // both and neither.
        EXPECT_EQ(made.error.empty(), c.accepted) << made.error;
        EXPECT_EQ(static_cast<bool>(made.loader), c.accepted);
    }
    EXPECT_FALSE(
        engine::MakeRemoteConfigLoader("https://config.example.com/rc.json", nullptr, file).error.empty());
}

// Values come from the embedded document until a fetched one is activated. Then max_rolls goes
// from "3" to "6", while name, which the fetched document lacks, still comes from the embedded
// one.
TEST(RemoteConfigSourcesTest, FileAndHttpLoadersFeedTheService) {
    testing::TempDir dir;
    std::string embedded = dir.File("embedded.json"), other = dir.File("other.json");
    std::ofstream(embedded) << R"({"max_rolls": 3, "name": "dice"})";
    std::ofstream(other) << R"({"max_rolls": 6})";

    std::string why;
    auto service = engine::CreateRemoteConfigService(
        engine::MakeRemoteConfigLoader(other, {}, embedded).loader, embedded, &why);
    EXPECT_TRUE(why.empty()) << why;
    EXPECT_EQ(service->GetValue("max_rolls"), "3");
    bool fetched = false;
    service->FetchAsync([&](bool ok) { fetched = ok; });
    // Checked right after the call, with no frames between, because the file loader answers before
    // FetchAsync returns.
    ASSERT_TRUE(fetched);
    service->Activate();
    EXPECT_EQ(service->GetValue("max_rolls"), "6");
    EXPECT_EQ(service->GetValue("name"), "dice");

    std::string askedUrl;
    double askedTimeout = 0;
    auto http = engine::MakeHttpLoader("https://config.example.com/rc.json",
                                       [&](const std::string& url, double timeout, engine::HttpGetDone done) {
                                           askedUrl = url;
                                           askedTimeout = timeout;
                                           done(false, "HTTP status 503");
                                       });
    engine::DocumentRemoteConfig remote(http);
    // fetched is still true from the file loader, so reading false afterwards proves that this
    // callback ran and reported the failure.
    remote.FetchAsync([&](bool ok) { fetched = ok; });
    EXPECT_FALSE(fetched);
    EXPECT_EQ(askedUrl, "https://config.example.com/rc.json");
    EXPECT_EQ(askedTimeout, 10.0);
    EXPECT_EQ(remote.LastFetchStatus(), engine::FetchStatus::Failure);
    EXPECT_EQ(remote.LastFailureReason(), "HTTP status 503");
}

// With no loader given, only the default document itself is read, so an error text here means that
// this file cannot be used.
TEST(RemoteConfigSourcesTest, EmbeddedDefaultDocumentIsAJsonObject) {
    std::string why;
    auto service = engine::CreateRemoteConfigService({}, DefaultRemoteConfigPath(), &why);
    EXPECT_TRUE(why.empty()) << why;
}

// Encoding works byte by byte with uppercase hex digits, so a character of two UTF-8 bytes, C3 and
// A9, becomes two escapes.
TEST(RemoteConfigSourcesTest, PercentEncodingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(engine::PercentEncode("Az09-._~"), "Az09-._~");
    EXPECT_EQ(engine::PercentEncode("a/b?c=d&e f"), "a%2Fb%3Fc%3Dd%26e%20f");
    EXPECT_EQ(engine::PercentEncode("\xc3\xa9{}"), "%C3%A9%7B%7D");
}

}  // namespace
}  // namespace kestro
