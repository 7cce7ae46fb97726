/*
 * Takes an event from the shortcut to the sink: the name and parameters travel as one payload
 * inside a std::any, which the subsystem unpacks into engine parameters.
 */
#include "foundation/Analytics.h"

namespace kestro {

const CustomAnalyticsCommands CustomAnalyticsCommands::LogEvent("LogEvent");

void CustomAnalyticsShortcuts::LogEvent(Facade& facade, const std::string& eventName,
                                        std::vector<Parameter> parameters) {
    facade.Execute(CustomAnalyticsCommands::LogEvent, AnalyticsEventPayload{eventName, std::move(parameters)});
}

std::any AnalyticsSubsystem::ExecuteCommand(const Command& command, const std::any& parameters) {
    // Commands are matched by address, so only the one static LogEvent object qualifies, not
    // another with the same name.
    if (&command != &CustomAnalyticsCommands::LogEvent) return {};
    const auto* payload = std::any_cast<AnalyticsEventPayload>(&parameters);
    if (!payload) return {};
    std::vector<engine::AnalyticsParam> params;
    params.reserve(payload->second.size());
    for (auto& p : payload->second) params.push_back({p.parameterName, p.parameterValue});
    sink_.LogEvent(payload->first, params);
    return {};
}

}  // namespace kestro
