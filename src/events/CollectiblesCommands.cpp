/*
 * Defines the group's single command under the name it is declared with.
 */
#include "events/CollectiblesCommands.h"

namespace kestro {

const CollectiblesCommands CollectiblesCommands::AskForTokens("AskForTokens");

}  // namespace kestro
