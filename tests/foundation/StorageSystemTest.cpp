/*
 * Exercises how persisted variables travel between memory and a key-value store. StorageSetup
 * wires a group of variables to a storage system; Initialize loads the stored texts if the marker
 * entry is there, and a report delivered in the next frame lets saves begin. From then on a
 * changed variable is dirty until it is written, in a later frame or at once on a save event,
 * pause or quit. StorageSystemTest runs this over the test world's store, while Session plays
 * whole runs over a SQLite file to see what survives a restart.
 */
#include <sqlite3.h>

#include <map>

#include "engine/TempDir.h"
#include "foundation/StorageSystem.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

// A group of three persisted variables, a save event, the configuration and the storage system.
struct StorageSetup {
    // These are references to assets created in the registry, so a StorageSetup must not be used
    // after its registry is gone.
    IntVariable& coins;
    StringVariable& playerName;
    DateTimeVariable& lastVisit;
    JsonGeneralVariable<std::map<std::string, int>>& stats;
    SimpleEvent& saveNow;
    QuelloryGameData& group;
    QuelloryGameConfig_Storage& config;
    StorageSystem& storage;

    explicit StorageSetup(AssetRegistry& r, bool saveOnChange = true)
        : coins(r.Create<IntVariable>("PlayerData_Coins")),
          playerName(r.Create<StringVariable>("PlayerData_Name")),
          lastVisit(r.Create<DateTimeVariable>("PlayerData_LastVisit")),
          stats(r.Create<JsonGeneralVariable<std::map<std::string, int>>>("PlayerData_Stats")),
          saveNow(r.Create<SimpleEvent>("Event_SaveNow")),
          group(r.Create<QuelloryGameData>("GameData_Player")),
          config(r.Create<QuelloryGameConfig_Storage>("GameConfig_Storage")),
          storage(r.Create<StorageSystem>("StorageSystem")) {
        coins.key = "coins";
        // The defaults of coins, name and visit differ from zero and empty, so a test can tell a
        // kept default from a value that was merely blank.
        coins._defaultValue = 100;
        playerName.key = "player_name";
        playerName._defaultValue = "Player";
        lastVisit.key = "last_visit";
        lastVisit._defaultValue = DateTime::FromUnix(1000);
        stats.key = "stats";
        stats._defaultValue = {{"games", 0}};
        group._storageSystem = &storage;
        // The order matters: after a load, listeners are notified in the order of this list,
        // whatever order they subscribed in.
        group.dataVariables = {&coins, &playerName, &lastVisit, &stats};
        group.saveEvents = &saveNow;
        // With false, a changed value waits for an explicit request such as saveNow; with true,
        // the change itself leads to a save in a following frame.
        group._saveOnChange = saveOnChange;
        config.gameData = {&group};
    }
};

class StorageSystemTest : public GameTest {
  protected:
    // Enables the assets, starts the storage system and lets its report arrive.
    void Start(StorageSetup& s) {
        // Tests that need to subscribe or change values before the load enable the registry
        // themselves, so it must not be enabled a second time here.
        if (!registry.Enabled()) registry.EnableAll();
        s.storage.Initialize();
        world->Frames(1);
        // A failed ASSERT_TRUE returns from Start alone, and the calling test carries on.
        ASSERT_TRUE(s.storage.Initialized());
    }
    // Without this entry the start counts as a first run and stored values are ignored, so it has
    // to be called before Initialize.
    void MarkStoreInUse() { store.Set(StorageSystem::MarkerKey, "true"); }
};

TEST_F(StorageSystemTest, FirstRunKeepsDefaultsAndLeavesTheMarker) {
    StorageSetup s(registry);
    auto& firstGame = registry.Create<Condition_IsFirstGame>("Condition_IsFirstGame");
    firstGame._storageSystem = &s.storage;
    auto& notFirstGame = registry.Create<Condition_IsFirstGame>("Condition_IsNotFirstGame");
    notFirstGame._storageSystem = &s.storage;
    // The two conditions differ just in this flag, which inverts the answer: on a first run one is
    // valid and the other is not.
    notFirstGame._isNot = true;
    store.Set("coins", "999");  // an entry without the marker is not the player's: ignored

    Start(s);
    EXPECT_EQ(s.coins.Value(), 100);
    EXPECT_EQ(s.playerName.Value(), "Player");
    EXPECT_FALSE(s.group.loaded);
    EXPECT_FALSE(s.storage.loaded());
    EXPECT_TRUE(firstGame.IsValid());
    EXPECT_FALSE(notFirstGame.IsValid());
    EXPECT_TRUE(world->Logged("Loading storage...", "Storage"));
    EXPECT_TRUE(world->Logged("NOT loaded data [GameData_Player]...", "Storage"));
    // The first start leaves the marker behind, so the next one will treat the store as the
    // player's and load from it.
    EXPECT_EQ(store.Get(StorageSystem::MarkerKey), "true");
}

TEST_F(StorageSystemTest, LaterRunLoadsStoredValuesCleanAndKeepsDefaultsForAbsentKeys) {
    StorageSetup s(registry);
    auto& notFirstGame = registry.Create<Condition_IsFirstGame>("Condition_IsNotFirstGame");
    notFirstGame._storageSystem = &s.storage;
    notFirstGame._isNot = true;
    MarkStoreInUse();
    store.Set("coins", "250");
    store.Set("stats", R"({"games":7})");
    int notified = 0;
    registry.EnableAll();
    // Subscribed before Start, so that the notification caused by the load itself is counted.
    auto sub = s.coins.Subscribe([&] { ++notified; });
    const int flushesBefore = store.flushes;

    Start(s);
    EXPECT_EQ(s.coins.Value(), 250);
    EXPECT_EQ(s.stats.Value().at("games"), 7);
    EXPECT_EQ(s.playerName.Value(), "Player");
    for (VariableBase* v : s.group.dataVariables) EXPECT_FALSE(v->isDirty()) << v->name;
    EXPECT_EQ(notified, 1);  // listeners hear the loaded value
    EXPECT_TRUE(s.storage.loaded());
    EXPECT_TRUE(notFirstGame.IsValid());
    // Extra frames give a save wrongly queued by the load time to run before the store is
    // inspected.
    world->Frames(3);
    EXPECT_FALSE(store.HasKey("player_name"));    // loading writes nothing back
    EXPECT_EQ(store.flushes - flushesBefore, 1);  // the marker: what was just loaded is not saved back
}

TEST_F(StorageSystemTest, ChangesMadeWhileHearingTheLoadAreSaved) {
    StorageSetup s(registry);
    MarkStoreInUse();
    store.Set("coins", "250");
    store.Set("player_name", "Ana");
    registry.EnableAll();
    // A listener of one loaded value changes another member at once: the group must still save it,
    // though the load's own notifications ask for no save.
    auto sub = s.coins.Subscribe([&] {
        // The load of coins notifies this listener during the frame that Start runs, when stats
        // still has its default {"games":0}. The edit followed by ForceSerialize must make stats
        // dirty again, so {"games":9} has to reach the store in the frames after.
        s.stats.MutableValue()["games"] = 9;
        s.stats.ForceSerialize();
    });

    Start(s);
    world->Frames(2);
    EXPECT_EQ(store.Get("stats"), R"({"games":9})");
    EXPECT_EQ(store.Get("player_name"), "Ana");
    EXPECT_EQ(store.Get("coins"), "250");
    for (VariableBase* v : s.group.dataVariables) EXPECT_FALSE(v->isDirty()) << v->name;
}

TEST_F(StorageSystemTest, LoadedValuesReachTheirListenersOnceInMemberOrderInTheNextDrain) {
    // Saving on change is off, so the clean flags checked at the end can't be the result of a save
    // that followed the load.
    StorageSetup s(registry, /*saveOnChange=*/false);
    MarkStoreInUse();
    store.Set("coins", "250");
    store.Set("player_name", "Ana");
    store.Set("stats", R"({"games":7})");
    registry.EnableAll();
    std::vector<std::string> heard;
    // Subscribed in the other order than the members: the notifications follow the members.
    auto statsSub =
        s.stats.Subscribe([&] { heard.push_back("stats " + std::to_string(s.stats.Value().at("games"))); });
    auto coinsSub = s.coins.Subscribe([&] { heard.push_back("coins " + std::to_string(s.coins.Value())); });

    // Start is not used here because it runs a frame, and the test has to look at the moment
    // between the load and its notifications.
    s.storage.Initialize();
    EXPECT_EQ(s.playerName.Value(), "Ana");  // loaded at once, though no one listens to it
    EXPECT_TRUE(heard.empty());              // notified in the next drain, as any write is
    world->Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"coins 250", "stats 7"}));
    world->Frames(2);
    EXPECT_EQ(heard.size(), 2u);
    for (VariableBase* v : s.group.dataVariables) EXPECT_FALSE(v->isDirty()) << v->name;
}

TEST_F(StorageSystemTest, ManyWritesInOneFrameMakeOneSaveOfTheDirtyMembersOnly) {
    StorageSetup s(registry);
    MarkStoreInUse();
    Start(s);
    // Lets the work left over from the start finish, so that it doesn't count among the flushes
    // measured below.
    world->Frames(2);
    // Written straight to the store, behind the variable's back. If a save wrote clean members
    // too, this text would turn back into "Player".
    store.Set("player_name", "written by someone else");  // not dirty: must not be overwritten
    const int flushesBefore = store.flushes;

    // Ten changes to one member and one to another must end in a single flush, and coins must hold
    // the last value, 10, not one of those in between.
    for (int i = 1; i <= 10; ++i) s.coins.SetValue(i);
    s.stats.MutableValue()["games"] = 3;
    s.stats.ForceSerialize();
    EXPECT_FALSE(store.HasKey("coins"));  // nothing is written inside the writing frame

    world->Frames(1);
    EXPECT_EQ(store.flushes - flushesBefore, 1);
    EXPECT_EQ(store.Get("coins"), "10");
    EXPECT_EQ(store.Get("stats"), R"({"games":3})");
    EXPECT_EQ(store.Get("player_name"), "written by someone else");
    EXPECT_FALSE(s.coins.isDirty());
    // No second save may follow: writing clears the dirty flags, and nothing has changed since.
    world->Frames(3);
    EXPECT_EQ(store.flushes - flushesBefore, 1);
}

TEST_F(StorageSystemTest, MemberAddedAfterEnableIsStillSavedOnChange) {
    StorageSetup s(registry);
    MarkStoreInUse();
    registry.EnableAll();
    auto& late = registry.Create<IntVariable>("PlayerData_Late");
    late.key = "late";
    // The member joins after EnableAll but before Initialize, so a list of members to listen to
    // that was fixed for good at enabling would miss it.
    s.group.dataVariables.push_back(&late);
    s.storage.Initialize();
    world->Frames(1);
    late.SetValue(3);
    world->Frames(1);
    EXPECT_EQ(store.Get("late"), "3");
    s.coins.SetValue(4);  // and the others are not heard twice
    // Taken after SetValue on purpose: the change is saved in the next frame, so the count still
    // excludes it, and one change must add exactly one flush.
    const int flushesBefore = store.flushes;
    world->Frames(1);
    EXPECT_EQ(store.flushes - flushesBefore, 1);
}

TEST_F(StorageSystemTest, SavesRequestedBeforeTheReportWaitForIt) {
    StorageSetup s(registry);
    MarkStoreInUse();
    registry.EnableAll();
    s.coins.SetValue(7);
    s.saveNow.Invoke();  // a feature asks for a save while the storage system has not started
    world->Frames(3);
    EXPECT_FALSE(store.HasKey("coins"));
    // Not even an empty flush is allowed before Initialize, although both a change and a save
    // event asked for a save.
    EXPECT_EQ(store.flushes, 0);

    s.storage.Initialize();
    EXPECT_FALSE(store.HasKey("coins"));  // the report is still queued
    world->Frames(1);
    // The store had no "coins" entry, so the load left the 7 in place, and the requests made
    // before the start are honoured once the report arrives.
    EXPECT_EQ(store.Get("coins"), "7");
}

TEST_F(StorageSystemTest, SaveEventWritesOnlyDirtyMembersAndFlushes) {
    StorageSetup s(registry, /*saveOnChange=*/false);
    MarkStoreInUse();
    store.Set("player_name", "Ana");
    Start(s);
    // The loaded "Ana" is clean, so the save below must leave this replacement text untouched.
    store.Set("player_name", "sentinel");
    s.coins.SetValue(42);
    world->Frames(3);
    EXPECT_FALSE(store.HasKey("coins"));  // changes alone do not save this group

    const int flushesBefore = store.flushes;
    // No frame runs between this call and the checks, so the event has to write and flush before
    // Invoke returns.
    s.saveNow.Invoke();
    EXPECT_EQ(store.Get("coins"), "42");
    EXPECT_EQ(store.Get("player_name"), "sentinel");
    EXPECT_EQ(store.flushes - flushesBefore, 1);
}

TEST_F(StorageSystemTest, GoingToTheBackgroundOrQuittingSavesAtOnce) {
    // No later frame may come to run the pending save, so the last writes would be lost.
    struct Case {
        const char* label;
        std::function<void(Facade&)> notify;
        bool saves;
    };
    // Each case notifies with a save still pending and runs no frame afterwards. Pause and quit
    // must write inside the notification; resuming must not, so its change stays pending and
    // "coins" is absent.
    const std::vector<Case> cases = {
        {"paused", [](Facade& f) { f.Notify(AppSubsystemEvents::PauseChanged, true); }, true},
        {"resumed", [](Facade& f) { f.Notify(AppSubsystemEvents::PauseChanged, false); }, false},
        {"quit", [](Facade& f) { f.Notify(AppSubsystemEvents::Quit); }, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets a fresh world, and the code below reaches the registry and store through
        // it. The setup dies at the end of the pass, before the next assignment destroys the world
        // it refers to.
        world = std::make_unique<testing::TestWorld>();
        StorageSetup s(world->registry);
        world->store.Set(StorageSystem::MarkerKey, "true");
        world->registry.EnableAll();
        s.storage.Initialize();
        world->Frames(1);
        s.coins.SetValue(77);
        c.notify(world->ctx.facade);
        EXPECT_EQ(world->store.HasKey("coins"), c.saves);
    }
}

TEST_F(StorageSystemTest, CorruptStoredTextsRestoreDefaultsAndTheOthersStillLoad) {
    // Three kinds of damage: text that is no date, JSON cut off in the middle, and valid JSON of
    // the wrong shape, an array where the map needs an object.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"last_visit", "not a date"},
        {"stats", "{\"games\":"},
        {"stats", "[1,2,3]"},
    };
    for (auto& [key, text] : cases) {
        SCOPED_TRACE(key + " = " + text);
        world = std::make_unique<testing::TestWorld>();
        StorageSetup s(world->registry);
        auto& st = world->store;
        st.Set(StorageSystem::MarkerKey, "true");
        st.Set("coins", "300");
        st.Set(key, text);
        world->registry.EnableAll();
        s.storage.Initialize();
        world->Frames(1);
        EXPECT_EQ(s.coins.Value(), 300);
        // Both checks hold in every case: the damaged variable goes back to its default, and the
        // other one has no stored entry and so never left it.
        EXPECT_EQ(s.lastVisit.Value(), DateTime::FromUnix(1000));
        EXPECT_EQ(s.stats.Value(), (std::map<std::string, int>{{"games", 0}}));
        EXPECT_TRUE(world->Logged("Error deserializing", "Core", LogSeverity::Error));
        world->Frames(2);
        EXPECT_EQ(st.Get(key), text);  // the unreadable entry is not overwritten by the default
    }
}

TEST_F(StorageSystemTest, LegacyEntriesAreMigratedAndEverythingIsWritten) {
    StorageSetup s(registry);
    auto& migrator = registry.Create<LegacyMigrator>("LegacyMigrator");
    s.coins._migrator = &migrator;
    // The old key differs from the new one just by its capital letter, so key comparison has to be
    // case-sensitive: 55 is read from "Coins" and written to "coins".
    s.coins._migrationKey = "Coins";
    auto& condition = registry.Create<Condition_Migration>("Condition_Migration");
    s.storage._prefsMigrationCondition = [&condition] { return condition.IsValid(); };
    store.Set("Coins", "55");  // an install of the older game: no marker yet

    Start(s);
    EXPECT_EQ(s.coins.Value(), 55);
    EXPECT_TRUE(s.storage.migrated);
    EXPECT_TRUE(s.group.migrated);
    // A migration counts as loaded even though no marker was present at the start, so the player
    // isn't taken for a new one.
    EXPECT_TRUE(s.storage.loaded());
    EXPECT_EQ(store.Get("coins"), "55");
    // The later game reads the new keys, so a migration writes the full group once: the name was
    // never changed, yet its default is stored.
    EXPECT_EQ(store.Get("player_name"), "Player");  // every member, dirty or not
    EXPECT_EQ(store.Get(StorageSystem::MarkerKey), "true");
}

TEST_F(StorageSystemTest, WithoutLegacyEntriesNothingIsMigrated) {
    StorageSetup s(registry);
    auto& condition = registry.Create<Condition_Migration>("Condition_Migration");
    s.storage._prefsMigrationCondition = [&condition] { return condition.IsValid(); };
    Start(s);
    // The condition is installed as in the test before, but the store is empty, so it must answer
    // no. The unchanged defaults then stay unwritten, as on an ordinary first run.
    EXPECT_FALSE(s.storage.migrated);
    EXPECT_FALSE(store.HasKey("player_name"));
}

// A whole run of the game's storage over a real file: start, play, quit.
struct Session {
    // Declaration order matters: members are initialized in this order, so clock exists when
    // opened uses it, and the objects handed to ctx by reference are there before it is built.
    engine::FrameLoop loop;
    engine::ManualClock clock;
    engine::Random random{7};
    engine::EngineLog engineLog;
    engine::RecordingCrashReporter crash;
    engine::AppLifecycle lifecycle;
    engine::SqliteKeyValueStore::Opened opened;
    engine::MemoryKeyValueStore fallback;
    std::unique_ptr<GameContext> ctx;
    std::unique_ptr<AssetRegistry> registry;
    std::unique_ptr<StorageSetup> setup;
    std::vector<LogData> logs;
    Subscription logSink;

    explicit Session(const std::string& file) : opened(engine::SqliteKeyValueStore::Open(file, clock)) {
        engineLog.SetWriter([](engine::EngineLogLevel, std::string_view) {});
        // If the file gives no store, the run goes on in memory. The cast gives both branches a
        // common base type, so the result is a reference to one of the two stores and not a copy.
        engine::KeyValueStore& store =
            opened.store ? static_cast<engine::KeyValueStore&>(*opened.store) : fallback;
        ctx = std::make_unique<GameContext>(loop, clock, random, engineLog, crash, store, lifecycle);
        ctx->dispatcher.Attach();
        logSink = ctx->logging.AddSink([this](const LogData& d) {
            // The sink receives the entry by reference, so a copy is kept for Logged to search
            // once the call is over.
            LogData copy = d;
            copy.GetMessage();
            logs.push_back(std::move(copy));
        });
        registry = std::make_unique<AssetRegistry>(*ctx);
        setup = std::make_unique<StorageSetup>(*registry);
        // Comes after the sink is added, so that a message about a file moved aside is recorded,
        // and before Initialize. The pointer is null when opening gave no store.
        setup->storage.AttachStore(opened.result, opened.store.get());
        registry->EnableAll();
        setup->storage.Initialize();
        loop.Frames(1);
    }
    ~Session() {
        // Released from user to used: setup refers to assets in registry, which was built on ctx.
        // This body runs before any member is destroyed, so loop, the stores and logs still exist
        // while the three are torn down.
        setup.reset();
        registry.reset();
        ctx.reset();
    }
    bool Logged(std::string_view needle, LogSeverity severity) const {
        for (auto& l : logs)
            if (l.channel == "Storage" && l.severity == severity &&
                l.GetMessage().find(needle) != std::string::npos)
                return true;
        return false;
    }
};

class StorageRestartTest : public ::testing::Test {
  protected:
    testing::TempDir dir;
    // Each Session of a test opens this same path, which is what makes the second one a restart.
    // dir must be declared first, since this initializer uses it.
    std::string file = dir.File("kestro.db");
};

TEST_F(StorageRestartTest, PlayerStateSurvivesARestart) {
    {
        Session first(file);
        EXPECT_FALSE(first.setup->storage.loaded());
        first.setup->coins.SetValue(640);
        first.setup->playerName.SetValue("Mira");
        // The frame in which the pending save runs. Session's destructor asks for no save itself,
        // so without this line the test would rest on whatever teardown does.
        first.loop.Frames(1);
    }
    // The inner scope has closed the first session by now, so the two never hold the file at the
    // same time.
    Session second(file);
    EXPECT_TRUE(second.setup->storage.loaded());
    EXPECT_EQ(second.setup->coins.Value(), 640);
    EXPECT_EQ(second.setup->playerName.Value(), "Mira");
    EXPECT_EQ(second.setup->stats.Value().at("games"), 0);
}

TEST_F(StorageRestartTest, AStartThatChangesNothingWritesNothingToTheFile) {
    {
        Session first(file);
        first.setup->coins.SetValue(640);
        first.loop.Frames(1);
    }
    Session second(file);
    second.loop.Frames(3);
    ASSERT_TRUE(second.opened.store);
    // The marker is already there and the loaded values are unchanged: no commit, no disk sync.
    EXPECT_EQ(sqlite3_total_changes(second.opened.store->Handle()), 0);
    EXPECT_EQ(second.setup->coins.Value(), 640);
    second.setup->coins.SetValue(641);
    second.loop.Frames(1);
    // The counter does see writes: changing coins touches exactly one row, with the marker and the
    // other members left alone.
    EXPECT_EQ(sqlite3_total_changes(second.opened.store->Handle()), 1);
}

TEST_F(StorageRestartTest, GarbageStoreFileIsMovedAsideLoggedAndTheGameStartsFresh) {
    testing::TempDir::Write(file, "garbage, but maybe the only copy of someone's progress");
    Session session(file);
    // Even with an unreadable file the run must get a real store, not the in-memory fallback.
    // ASSERT stops the test here, because the pointer is dereferenced at the end.
    ASSERT_TRUE(session.opened.store);
    EXPECT_EQ(session.opened.result.status, engine::SqliteOpenResult::Status::MovedAside);
    EXPECT_TRUE(session.Logged("moved it to " + session.opened.result.movedAsidePath, LogSeverity::Warning));
    // The old bytes must survive unchanged under the new name, so that they could still be
    // recovered.
    EXPECT_EQ(testing::TempDir::Read(session.opened.result.movedAsidePath),
              "garbage, but maybe the only copy of someone's progress");
    EXPECT_FALSE(session.setup->storage.loaded());
    EXPECT_EQ(session.setup->coins.Value(), 100);
    session.setup->coins.SetValue(5);
    session.loop.Frames(1);
    // Read from the SQLite store itself, which shows that the new file accepts saves after the old
    // one was moved.
    EXPECT_EQ(session.opened.store->Get("coins"), "5");
}

}  // namespace
}  // namespace kestro
