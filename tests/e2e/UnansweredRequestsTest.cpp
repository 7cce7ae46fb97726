// The reading of a run's output that the end-to-end tests rely on: a warning they miss would let a
// feature go unreachable again.
#include <gtest/gtest.h>

#include "e2e/UnansweredRequests.h"

namespace {

TEST(UnansweredRequests, OnlyNamesOffTheAllowListAreReported) {
    const std::string output =
        "warning: [CORE] unanswered request: AskForReview was sent with no one to receive it\n"
        "info: [KESTRO] a line that mentions nothing\n"
        "warning: [CORE] unanswered request: Event_OpenShop was sent with no one to receive it\n"
        "warning: [CORE] unanswered request: Event_OpenOutOfDicePopup was sent with no one to receive it\n";
    // AskForReview has its receiver now, so a run that sends it unanswered is a fault again; a name on
    // the allow-list is passed over.
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(output, {"Event_OpenShop"}),
              (std::vector<std::string>{"AskForReview", "Event_OpenOutOfDicePopup"}));
    // The out-of-dice popup answers its request now: the list beside the scripts no longer names it.
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(output),
              (std::vector<std::string>{"AskForReview", "Event_OpenShop", "Event_OpenOutOfDicePopup"}));
    EXPECT_FALSE(kestro::testing::AllowedUnansweredRequests().count("Event_OpenOutOfDicePopup"));
}

}  // namespace
