#pragma once
// Storage queries of the command bus that any module may ask without holding the variables.
//
//   int level = ctx.facade.ExecuteWithDefault<int>(StorageCommands::GetCurrentLevel, 0);
#include <string>

#include "foundation/Facade.h"

namespace kestro {

class IntVariable;

KESTRO_COMMAND_GROUP(StorageCommands)
// Result: int, the player's current level.
static const StorageCommands GetCurrentLevel;
KESTRO_END_COMMAND_GROUP

// Answers the storage queries from the player's persisted variables.
class StorageCommandsSubsystem final : public Subsystem {
  public:
    explicit StorageCommandsSubsystem(const IntVariable& currentLevel) : currentLevel_(currentLevel) {}
    void AddSupportedCommandGroups() override { Commands.push_back(StorageCommands::Type()); }
    std::any ExecuteCommand(const Command& command, const std::any& parameters) override;
    std::string ToString() const override { return "StorageCommandsSubsystem"; }

  private:
    const IntVariable& currentLevel_;
};

}  // namespace kestro
