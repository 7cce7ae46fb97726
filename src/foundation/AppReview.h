#pragma once
// The app-review service behind the command bus. The match asks for a review when a match starts from
// the versus intro; the service alone decides whether the player is asked for a store rating.
//
//   facade.Execute(AppReviewCommands::AskForReview);
#include <string>

#include "engine/StoreReview.h"
#include "foundation/Facade.h"

namespace kestro {

KESTRO_COMMAND_GROUP(AppReviewCommands)
// No parameter: the app-review service decides by itself whether to ask for a rating.
static const AppReviewCommands AskForReview;
KESTRO_END_COMMAND_GROUP

// Answers the review request by passing it to the platform's store prompt (on the desktop, a stand-in
// that only logs it).
class AppReviewSubsystem final : public Subsystem {
  public:
    explicit AppReviewSubsystem(engine::StoreReview& store) : store_(store) {}
    void AddSupportedCommandGroups() override { Commands.push_back(AppReviewCommands::Type()); }
    std::any ExecuteCommand(const Command& command, const std::any& parameters) override;
    std::string ToString() const override { return "AppReviewSubsystem"; }

  private:
    engine::StoreReview& store_;
};

}  // namespace kestro
