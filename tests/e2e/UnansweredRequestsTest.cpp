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
    // AskForReview has its receiver now, so a run that sends it unanswered is a fault again.
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(output),
              (std::vector<std::string>{"AskForReview", "Event_OpenShop"}));
    EXPECT_TRUE(kestro::testing::AllowedUnansweredRequests().count("Event_OpenOutOfDicePopup"));
}

}  // namespace
