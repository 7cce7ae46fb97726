/*
 * Answers the current-level query, matched by the command object's address, from the held
 * variable; others get an empty std::any.
 */
#include "foundation/StorageCommands.h"

#include "foundation/Variables.h"

namespace kestro {

const StorageCommands StorageCommands::GetCurrentLevel("GetCurrentLevel");

std::any StorageCommandsSubsystem::ExecuteCommand(const Command& command, const std::any&) {
    if (&command == &StorageCommands::GetCurrentLevel) return currentLevel_.Value();
    return {};
}

}  // namespace kestro
