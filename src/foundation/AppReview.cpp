#include "foundation/AppReview.h"

#include "foundation/Logging.h"

namespace kestro {

const AppReviewCommands AppReviewCommands::AskForReview("AskForReview");

std::any DesktopAppReviewSubsystem::ExecuteCommand(const Command& command, const std::any&) {
    if (&command != &AppReviewCommands::AskForReview) return {};
    if (requests_++ == 0)
        log_.Log("A review was asked for: there is no store to rate the game in on the desktop", LogSeverity::Info);
    return {};
}

}  // namespace kestro
