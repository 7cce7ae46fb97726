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
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(output), std::vector<std::string>{"Event_OpenShop"});
    EXPECT_TRUE(kestro::testing::AllowedUnansweredRequests().count("Event_OpenOutOfDicePopup"));
}

}  // namespace
