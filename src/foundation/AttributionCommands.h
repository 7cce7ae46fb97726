#pragma once
// Install-attribution events by name, sent over the command bus to the attribution subsystem when one
// is registered (none: nothing happens).
//
//   ctx.facade.Execute(AttributionCommands::TrackEvent, std::string("game_complete"));
#include "foundation/Facade.h"

namespace kestro {

KESTRO_COMMAND_GROUP(AttributionCommands)
// Parameter: std::string, the event name.
static const AttributionCommands TrackEvent;
KESTRO_END_COMMAND_GROUP

}  // namespace kestro
