/*
 * Defines the static command objects of the group, each constructed with its own name as text.
 */
#include "foundation/AnalyticsCommands.h"

namespace kestro {

const AnalyticsCommands AnalyticsCommands::LogException("LogException");
const AnalyticsCommands AnalyticsCommands::GetSessionCount("GetSessionCount");
const AnalyticsCommands AnalyticsCommands::GetTimeSpent("GetTimeSpent");

}  // namespace kestro
