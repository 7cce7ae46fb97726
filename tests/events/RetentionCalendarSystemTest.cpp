// The retention calendar's end: the persisted record's "completed" alone decides, across a restart.
#include <gtest/gtest.h>

#include "events/RetentionCalendarSystem.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

// Drives a calendar system from stored JSON text and checks its answer to whether it has ended.
// The fixture builds one record and one calendar in the test registry and links them by hand. The
// tests then load text into the record and read the result through IsEnded, so the record is the
// only channel between the two. The restart test repeats that wiring in a second world and carries
// nothing across but the serialized string.
class RetentionCalendarTest : public GameTest {
  protected:
    RetentionCalendarDataVariable& record =
        registry.Create<RetentionCalendarDataVariable>("RetentionCalendar");
    RetentionCalendarSystem& calendar = registry.Create<RetentionCalendarSystem>("RetentionCalendarSystem");
    void SetUp() override {
        record.key = "retention_calendar_data";
        // The link is set before EnableAll, so the calendar already has its record when it is
        // enabled.
        calendar._data = &record;
        registry.EnableAll();
    }
};

TEST_F(RetentionCalendarTest, OnlyTheCompletedMemberEndsTheCalendar) {
    struct Case {
        const char* stored;
        bool ended;
    };
    const Case cases[] = {
        {R"({"completed":true})", true},
        {R"({"completed":false})", false},
        // Every day claimed is not an end until the calendar says so.
        {R"({"completed":false,"claimedDays":[1,2,3,4,5,6,7],"currentDay":7})", false},
        {R"({})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Resets what the previous case loaded. The {} case names no member, so its expected false
        // has to come from the default.
        record.SetDefaultValue();
        record.Serialized_Load(c.stored);
        EXPECT_EQ(calendar.IsEnded(), c.ended);
    }
}

TEST_F(RetentionCalendarTest, ACompletedCalendarStaysEndedInTheStoredText) {
    EXPECT_FALSE(calendar.IsEnded());
    calendar.Complete();
    EXPECT_TRUE(calendar.IsEnded());
    record.Serialize();
    const std::string stored = record.Serialized();

    // The next run reads the same text into a fresh record.
    auto next = std::make_unique<TestWorld>();
    auto& nextRecord = next->registry.Create<RetentionCalendarDataVariable>("RetentionCalendar");
    auto& nextCalendar = next->registry.Create<RetentionCalendarSystem>("RetentionCalendarSystem");
    nextCalendar._data = &nextRecord;
    next->registry.EnableAll();
    // Loading comes after EnableAll, so the stored text is the last thing to touch the new record
    // before the check.
    nextRecord.Serialized_Load(stored);
    EXPECT_TRUE(nextCalendar.IsEnded());
}

TEST_F(RetentionCalendarTest, AnUnreadableRecordCountsAsNotEndedAndIsLogged) {
    for (const char* stored : {R"({"completed":"yes"})", "[true]", "{"}) {
        SCOPED_TRACE(stored);
        // Cleared on each pass, so a log entry from one bad text can't satisfy the check for the
        // next.
        world->logs.clear();
        record.Serialized_Load(stored);
        EXPECT_FALSE(calendar.IsEnded());
        EXPECT_TRUE(world->Logged("RetentionCalendar"));
    }
}

}  // namespace
}  // namespace kestro::testing
