/*
 * Gives the TrackEvent command its single definition, shared by all users.
 */
#include "foundation/AttributionCommands.h"

namespace kestro {

const AttributionCommands AttributionCommands::TrackEvent("TrackEvent");

}  // namespace kestro
