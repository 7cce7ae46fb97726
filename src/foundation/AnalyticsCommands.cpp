#include "foundation/AnalyticsCommands.h"

namespace kestro {

const AnalyticsCommands AnalyticsCommands::LogException("LogException");

}  // namespace kestro
