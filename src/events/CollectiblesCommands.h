#pragma once
// The collectibles event's command on the command bus: hand out this match's tokens (source
// "result_screen") and raise the token-count event with their number; nothing when none is due or the
// event is not running. No receiver: nothing happens.
#include "foundation/Facade.h"

namespace kestro {

KESTRO_COMMAND_GROUP(CollectiblesCommands)
static const CollectiblesCommands AskForTokens;
KESTRO_END_COMMAND_GROUP

}  // namespace kestro
