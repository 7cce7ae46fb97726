#pragma once
// Custom analytics events with typed parameters, sent over the command bus to whichever analytics
// subsystem is registered (none: nothing happens).
//
//   CustomAnalyticsShortcuts::LogEvent(ctx.facade, "game_start", {{"mode", mode}, {"level", int64_t(level)}});
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Analytics.h"
#include "foundation/Facade.h"

namespace kestro {

enum class ParameterType { String = 0, Long = 1, Double = 2 };

class Parameter {
public:
    Parameter(std::string name, std::string value)
        : parameterName(std::move(name)), parameterValue(std::move(value)), parameterType(ParameterType::String) {}
    Parameter(std::string name, const char* value) : Parameter(std::move(name), std::string(value)) {}
    Parameter(std::string name, int64_t value)
        : parameterName(std::move(name)), parameterValue(value), parameterType(ParameterType::Long) {}
    Parameter(std::string name, int value) : Parameter(std::move(name), int64_t(value)) {}
    Parameter(std::string name, double value)
        : parameterName(std::move(name)), parameterValue(value), parameterType(ParameterType::Double) {}
    Parameter(std::string name, float value) : Parameter(std::move(name), double(value)) {}
    // Booleans are sent as the text "true" or "false".
    Parameter(std::string name, bool value) : Parameter(std::move(name), std::string(value ? "true" : "false")) {}

    std::string parameterName;
    engine::AnalyticsValue parameterValue;
    ParameterType parameterType;
};

KESTRO_COMMAND_GROUP(CustomAnalyticsCommands)
static const CustomAnalyticsCommands LogEvent;
KESTRO_END_COMMAND_GROUP

// The payload of CustomAnalyticsCommands::LogEvent.
using AnalyticsEventPayload = std::pair<std::string, std::vector<Parameter>>;

struct CustomAnalyticsShortcuts {
    static void LogEvent(Facade& facade, const std::string& eventName, std::vector<Parameter> parameters);
};

// The analytics subsystem: forwards every LogEvent command to the platform's analytics sink.
class AnalyticsSubsystem final : public Subsystem {
public:
    explicit AnalyticsSubsystem(engine::AnalyticsSink& sink) : sink_(sink) {}
    void AddSupportedCommandGroups() override { Commands.push_back(CustomAnalyticsCommands::Type()); }
    std::any ExecuteCommand(const Command& command, const std::any& parameters) override;
    std::string ToString() const override { return "AnalyticsSubsystem"; }

private:
    engine::AnalyticsSink& sink_;
};

}  // namespace kestro
