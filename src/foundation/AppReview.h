#pragma once
// The app-review service behind the command bus. The match asks for a review when a match starts from
// the versus intro; the service alone decides whether the player is asked for a store rating.
//
//   facade.Execute(AppReviewCommands::AskForReview);
#include <string>

#include "foundation/Facade.h"

namespace kestro {

class ChannelLogger;

KESTRO_COMMAND_GROUP(AppReviewCommands)
// No parameter: the app-review service decides by itself whether to ask for a rating.
static const AppReviewCommands AskForReview;
KESTRO_END_COMMAND_GROUP

// The desktop's service: the game is not installed from a store here, so there is nothing to rate and
// the player is never asked. It answers the request and says so once a run.
class DesktopAppReviewSubsystem final : public Subsystem {
  public:
    explicit DesktopAppReviewSubsystem(const ChannelLogger& log) : log_(log) {}
    void AddSupportedCommandGroups() override { Commands.push_back(AppReviewCommands::Type()); }
    std::any ExecuteCommand(const Command& command, const std::any& parameters) override;
    std::string ToString() const override { return "DesktopAppReviewSubsystem"; }
    int Requests() const { return requests_; }

  private:
    const ChannelLogger& log_;
    int requests_ = 0;
};

}  // namespace kestro
