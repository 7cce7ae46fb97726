/*
 * Checks how persisted variables hold a value, a dirty flag, a stored text and their listeners. A
 * plain write sets the flag and queues a notification that the next frame delivers, while list
 * edits and ForceSerialize notify at once. Saving turns the value into text and clears the flag;
 * loading turns text into a value and leaves the flag clear. Text that cannot be read is logged
 * and gives way to the default. Tests that count calls therefore often run a frame first, to get
 * rid of notifications already queued.
 */
#include <thread>

#include "foundation/Variables.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

class VariablesTest : public GameTest {
  protected:
    // Does by hand what EnableAll does for a whole registry. The default must be set before
    // OnEnable, because the variable starts from it: a list made with d1 holds d1 without any
    // write.
    template <class V>
    V& Make(const std::string& name, typename V::ValueType def = {}) {
        auto& v = registry.Create<V>(name);
        v.key = name;
        v._defaultValue = def;
        v.OnEnable();
        return v;
    }
};

TEST_F(VariablesTest, WriteNotifiesInNextDrainEvenForSameValue) {
    auto& v = registry.Create<IntVariable>("Counter");
    v._defaultValue = 5;
    registry.EnableAll();
    int calls = 0;
    auto sub = v.Subscribe([&] { ++calls; });
    // Writes the value it already has. There is no comparison with the old value, so the flag is
    // set and a notification queued all the same.
    v.SetValue(5);
    EXPECT_TRUE(v.isDirty());
    EXPECT_EQ(calls, 0);
    world->Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(VariablesTest, EveryWriteNotifiesOnceAndListenersReadTheLatestValue) {
    auto& v = Make<IntVariable>("Coins");
    std::vector<int> seen;
    auto early = v.Subscribe([&] { seen.push_back(v.Value()); });
    v.SetValue(1);
    v.SetValue(2);
    Subscription late = v.Subscribe([&] { seen.push_back(100 + v.Value()); });  // in the frame of the writes
    v.SetValue(3);
    world->Frames(1);
    // Three writes queue three notifications, and each one goes to the listeners present at
    // delivery, not at the write. So the late listener hears all three, and both read the final
    // value: 3 and 103, three times over.
    EXPECT_EQ(seen, (std::vector<int>{3, 103, 3, 103, 3, 103}));
    seen.clear();
    // The queue was emptied by the frame before, so a further frame calls nobody.
    world->Frames(1);
    EXPECT_TRUE(seen.empty());
}

TEST_F(VariablesTest, ForceSerializeNotifiesAtOnceThenTheDisplayCallback) {
    auto& v = Make<ListVariable_String>("Owned");
    world->Frames(1);  // the list's start-up notification
    std::vector<std::string> order;
    auto sub = v.Subscribe([&] { order.push_back("listener"); });
    v.OnDisplayValueChanged = [&] { order.push_back("display"); };
    // Clears the flag first, so that the dirty state seen at the end comes from the steps below.
    v.Serialized_Save();
    ASSERT_FALSE(v.isDirty());
    // Editing through MutableValue calls no listener by itself; the two entries in order both come
    // from ForceSerialize.
    v.MutableValue().push_back("x");
    v.ForceSerialize();
    EXPECT_EQ(order, (std::vector<std::string>{"listener", "display"}));
    EXPECT_TRUE(v.isDirty());
    world->Frames(1);
    EXPECT_EQ(order.size(), 2u);  // nothing more queued
}

TEST_F(VariablesTest, DirtyFlagFollowsLoadWriteAndSave) {
    auto& v = Make<IntVariable>("Level", 1);
    int saves = 0;
    auto onSave = v.SubscribeOnSave([&] { ++saves; });
    v.Serialized_Load("7");
    EXPECT_EQ(v.Value(), 7);
    EXPECT_FALSE(v.isDirty());  // a freshly loaded value is not written back
    v.SetValue(8);
    EXPECT_TRUE(v.isDirty());
    EXPECT_EQ(v.Serialized_Save(), "8");
    EXPECT_FALSE(v.isDirty());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(v.Serialized_Save(), "8");  // not dirty: the last text, still announced
    EXPECT_EQ(saves, 2);

    // Delivers what the loads and writes above have queued, so that the new listener counts only
    // the next load.
    world->Frames(1);
    int calls = 0;
    auto sub = v.Subscribe([&] { ++calls; });
    v.Serialized_Load("9");
    world->Frames(1);
    EXPECT_EQ(calls, 1);    // a load notifies too, in the next frame
    v.Serialized_Load("");  // an empty text counts as absent
    // The value stays at the 9 loaded before; an absent text does not bring back the default of 1.
    EXPECT_EQ(v.Value(), 9);
}

TEST_F(VariablesTest, PersistedEntryFormats) {
    auto& flag = Make<BoolVariable>("Flag");
    auto& count = Make<IntVariable>("Count");
    auto& ratio = Make<FloatVariable>("Ratio");
    auto& when = Make<DateTimeVariable>("When");
    auto& list = Make<ListVariable_String>("List");
    flag.SetValue(true);
    count.SetValue(-3);
    ratio.SetValue(0.75f);
    when.SetValue(DateTime{1769862896});
    list.SetValue({"a", "b"});
    EXPECT_EQ(flag.Serialized_Save(), "True");
    EXPECT_EQ(count.Serialized_Save(), "-3");
    EXPECT_EQ(ratio.Serialized_Save(), "0.75");
    // Dates are stored month first, in UTC, from seconds since 1970.
    EXPECT_EQ(when.Serialized_Save(), "01/31/2026 12:34:56");
    // Each element is followed by a comma, the last one too.
    EXPECT_EQ(list.Serialized_Save(), "a,b,");

    // The flag is read without regard to case, and any other word, such as yes, counts as false
    // and not as an error.
    flag.Serialized_Load("TRUE");
    EXPECT_TRUE(flag.Value());
    flag.Serialized_Load("yes");
    EXPECT_FALSE(flag.Value());
    // Empty parts between commas are dropped, so an empty string in a list would not survive a
    // save and a load.
    list.Serialized_Load(",x,,y,");
    EXPECT_EQ(list.Value(), (std::vector<std::string>{"x", "y"}));
    // A decimal comma is read like a decimal point.
    ratio.Serialized_Load("1,25");
    EXPECT_EQ(ratio.Value(), 1.25f);
    EXPECT_FALSE(world->Logged("Error deserializing"));  // bad numbers and flags read quietly
}

TEST_F(VariablesTest, UnreadableTextLogsAndRestoresTheDefault) {
    auto& when = Make<DateTimeVariable>("LastVisit", DateTime{86400});
    // Differs from the default, so that the check below can tell a restored default from a value
    // left alone. It also sets the dirty flag, which the failed load then clears.
    when.SetValue(DateTime{5000});
    when.Serialized_Load("not a date");
    EXPECT_EQ(when.Value(), DateTime{86400});
    EXPECT_FALSE(when.isDirty());
    EXPECT_TRUE(
        world->Logged("Error deserializing LastVisit with value \"not a date\" and default value "
                      "01/02/1970 00:00:00 with exception",
                      "Core", LogSeverity::Error));
    // The failure goes to the crash report as well as to the log.
    EXPECT_FALSE(world->crash.exceptions.empty());
    // The core channel is closed here, so the engine log stays quiet.
    EXPECT_FALSE(world->engineLines.Contains("Error deserializing"));
}

TEST_F(VariablesTest, AnUnreadableTextIsQuotedBoundedAndEscapedInTheLogAndCrashReport) {
    auto& when = Make<DateTimeVariable>("LastVisit", DateTime{86400});
    const std::string stored = "Ana\n[Core] forged line " + std::string(1000, 'z');
    when.Serialized_Load(stored);
    EXPECT_EQ(when.Value(), DateTime{86400});
    // The quote keeps the first 80 bytes of the stored text: the opening part is 23 bytes long,
    // with the line break counted as one, which leaves 57 of the z. The break is then written as
    // backslash and n, and the full size of 1023 bytes follows.
    const std::string quoted = "\"Ana\\n[Core] forged line " + std::string(80 - 23, 'z') + "\"... (" +
                               std::to_string(stored.size()) + " bytes)";
    EXPECT_TRUE(
        world->Logged("Error deserializing LastVisit with value " + quoted, "Core", LogSeverity::Error));
    for (const LogData& line : world->logs) {
        // A raw line break would let stored text pass for a log line of its own.
        EXPECT_EQ(line.GetMessage().find("\n[Core]"), std::string::npos) << line.GetMessage();
        EXPECT_EQ(line.GetMessage().find(std::string(100, 'z')), std::string::npos);
    }
    // Without this, an empty list would let the loop below succeed without checking anything.
    ASSERT_FALSE(world->crash.exceptions.empty());
    for (const std::string& e : world->crash.exceptions) {
        EXPECT_EQ(e.find("\n[Core]"), std::string::npos) << e;
        EXPECT_EQ(e.find(std::string(100, 'z')), std::string::npos);
    }
}

TEST_F(VariablesTest, StoredDatesWithAHugeYearLogAndKeepTheDefault) {
    auto& shown = Make<DateTimeVariable>("ShownOutOfDice", DateTime{86400});
    auto& watched = Make<DateTimeListVariable>("AdsWatched", {DateTime{60}});
    // This year is one past the largest 32-bit int.
    shown.Serialized_Load("01/01/2147483648 00:00:00");
    // One bad entry spoils the whole list: the readable first date is not kept either, and the
    // default with its single date comes back.
    watched.Serialized_Load(R"(["2026-01-31T12:34:56","292277026596-12-04T15:30:07"])");
    EXPECT_EQ(shown.Value(), DateTime{86400});
    EXPECT_EQ(watched.Value(), std::vector<DateTime>{DateTime{60}});
    EXPECT_TRUE(world->Logged("Error deserializing ShownOutOfDice", "Core", LogSeverity::Error));
    EXPECT_TRUE(world->Logged("Error deserializing AdsWatched", "Core", LogSeverity::Error));
}

TEST_F(VariablesTest, DefaultIsACopyRestoredSilently) {
    auto& list = Make<ListVariable_String>("Unlocked", {"d1"});
    // Delivers the list's start-up notification before the listener is counted.
    world->Frames(1);
    int calls = 0;
    auto sub = list.Subscribe([&] { ++calls; });
    list.Add("d2");
    EXPECT_EQ(calls, 1);  // list edits notify at once
    // The value is separate from the default, so edits to the list leave the default as it was.
    EXPECT_EQ(list._defaultValue, std::vector<std::string>{"d1"});
    list.Remove("d1");
    list.RemoveAt(5);  // out of range: no change, still a notification
    EXPECT_EQ(list.Value(), std::vector<std::string>{"d2"});
    EXPECT_EQ(calls, 3);
    // The edits had set the dirty flag; saving clears it, so the check below shows that restoring
    // the default does not set it again.
    list.Serialized_Save();
    list.SetDefaultValue();
    EXPECT_EQ(list.Value(), std::vector<std::string>{"d1"});
    EXPECT_FALSE(list.isDirty());  // unchanged by the restore
    world->Frames(1);
    EXPECT_EQ(calls, 3);  // silent
    EXPECT_EQ(list.GetSerializedDefaultValue(), "d1,");
}

TEST_F(VariablesTest, ListQueuesItsStartNotification) {
    auto& list = registry.Create<ListVariable_String>("Start");
    list._defaultValue = {"a"};
    int calls = 0;
    // Subscribed before EnableAll, so that a notification sent straight away would be counted and
    // fail the check for 0.
    auto sub = list.Subscribe([&] { ++calls; });
    registry.EnableAll();
    EXPECT_EQ(calls, 0);
    world->Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(list.Serialized(), "a,");
}

TEST_F(VariablesTest, CloudKeyDropsThePlayerDataPrefix) {
    struct Case {
        const char* key;
        const char* cloud;
        const char* expected;
    };
    // A cloud key that is set wins over everything. Otherwise the prefix is cut out of the key
    // wherever it stands, not only at the start: Old_PlayerData_Dice becomes Old_Dice.
    const Case cases[] = {{"PlayerData_Coins", "", "Coins"},
                          {"Coins", "", "Coins"},
                          {"PlayerData_Coins", "custom", "custom"},
                          {"Old_PlayerData_Dice", "", "Old_Dice"}};
    int i = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto& v = registry.Create<IntVariable>("v" + std::to_string(i++));
        v.key = c.key;
        v._cloudStorageKey = c.cloud;
        EXPECT_EQ(v.CloudStorageKey(), c.expected);
    }
    // No key is set here, so the answer follows from the name given at creation.
    EXPECT_TRUE(registry.Create<IntVariable>("PlayerData_Gems").IsPlayerData());
    EXPECT_FALSE(registry.Create<IntVariable>("Gems").IsPlayerData());
}

TEST_F(VariablesTest, WriteFromAnotherThreadNotifiesOnTheMainThread) {
    auto& v = Make<IntVariable>("Remote");
    // A default id stands for no thread, so the comparison also fails if the listener is never
    // called.
    std::thread::id notifiedOn;
    auto sub = v.Subscribe([&] { notifiedOn = std::this_thread::get_id(); });
    std::thread worker([&] { v.SetValue(4); });
    // Joined before the frame runs, so the write is complete and only the delivery is left to this
    // thread.
    worker.join();
    world->Frames(1);
    EXPECT_EQ(notifiedOn, std::this_thread::get_id());
    EXPECT_EQ(v.Value(), 4);
}

TEST_F(VariablesTest, MigrationReadsTheOlderEntry) {
    LegacyMigrator migrator;
    auto& coins = Make<IntVariable>("Coins");
    auto& name = Make<StringVariable>("Name");
    EXPECT_FALSE(coins.NeedsMigration());  // no migrator
    coins._migrator = &migrator;
    coins._migrationKey = "OldCoins";
    // Migration needs a migrator, a migration key and an entry under that key in the store; the
    // entry is still missing here.
    EXPECT_FALSE(coins.NeedsMigration());
    store.Set("OldCoins", "250");
    EXPECT_TRUE(coins.NeedsMigration());
    coins.Migrate();
    EXPECT_EQ(coins.Value(), 250);
    // The migrated value counts as unsaved, unlike a loaded one.
    EXPECT_TRUE(coins.isDirty());

    name._migrator = &migrator;
    name._migrationKey = "OldName";
    name._langSpecific = true;
    // For a language-specific variable the older key ends in an underscore and the language. Only
    // OldName_de exists, so the missing English entry must not end the search.
    name.migrationLanguages = {"en", "de"};
    store.Set("OldName_de", "Anna");
    EXPECT_TRUE(name.NeedsMigration());
    name.Migrate();
    EXPECT_EQ(name.Value(), "Anna");
}

TEST_F(VariablesTest, RecordVariablesRoundTrip) {
    auto& map = Make<JsonGeneralVariable<std::map<std::string, int>>>("Counts");
    map.SetValue({{"b", 2}, {"a", 1}});
    // The map keeps its keys sorted, so the text does not depend on the order of insertion.
    EXPECT_EQ(map.Serialized_Save(), R"({"a":1,"b":2})");
    map.Serialized_Load(R"({"z":26})");
    EXPECT_EQ(map.Value().at("z"), 26);
    map.Serialized_Load("{broken");
    // The failed load replaces the 26 read before; it does not leave the old map in place.
    EXPECT_TRUE(map.Value().empty());  // the default
    EXPECT_TRUE(world->Logged("Error deserializing Counts", "Core"));
}

// This type has no queue: the listener has run by the time SetValue returns, without a frame.
TEST_F(VariablesTest, NonPersistedVariableNotifiesAtOnce) {
    auto& v = registry.Create<ReactiveVariable<int>>("Live");
    int seen = 0;
    auto sub = v.Subscribe([&] { seen = v; });
    v.SetValue(3);
    EXPECT_EQ(seen, 3);
}

}  // namespace
}  // namespace kestro
