/*
 * Commands are matched by address, so only the shared AskForReview object reaches the store; the
 * result stays empty.
 */
#include "foundation/AppReview.h"

namespace kestro {

const AppReviewCommands AppReviewCommands::AskForReview("AskForReview");

std::any AppReviewSubsystem::ExecuteCommand(const Command& command, const std::any&) {
    if (&command == &AppReviewCommands::AskForReview) store_.RequestReview();
    return {};
}

}  // namespace kestro
