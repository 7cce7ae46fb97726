#pragma once
// The fixture every game test starts from: a manual frame loop, a manual UTC clock, a seeded random
// generator, an in-memory store, recording doubles for the engine log, crash reports and analytics,
// and an asset registry over them. The dispatcher is attached, so `Frames(1)` delivers queued
// variable notifications.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Analytics.h"
#include "engine/AppLifecycle.h"
#include "engine/Clock.h"
#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "foundation/Asset.h"
#include "foundation/GameContext.h"

namespace kestro::testing {

struct TestWorld {
    engine::FrameLoop loop;
    engine::ManualClock clock;
    engine::Random random{12345};
    engine::EngineLog engineLog;
    engine::RecordingEngineLog engineLines{engineLog};
    engine::RecordingCrashReporter crash;
    engine::MemoryKeyValueStore store;
    engine::AppLifecycle lifecycle;
    engine::RecordingAnalyticsSink analytics;
    GameContext ctx{loop, clock, random, engineLog, crash, store, lifecycle};
    AssetRegistry registry{ctx};
    std::vector<LogData> logs;
    Subscription logSink;

    TestWorld() {
        ctx.dispatcher.Attach();
        ctx.logging.EnsureInstanceExists();
        logSink = ctx.logging.AddSink([this](const LogData& d) {
            LogData copy = d;
            copy.GetMessage();
            logs.push_back(std::move(copy));
        });
    }
    void Frames(int n = 1) { loop.Frames(n); }
    void Advance(double seconds) { loop.Advance(seconds); }

    // Whether a message containing `needle` was logged on `channel` (any channel when empty).
    bool Logged(std::string_view needle, std::string_view channel = {}) const {
        for (auto& l : logs)
            if ((channel.empty() || l.channel == channel) && l.GetMessage().find(needle) != std::string::npos)
                return true;
        return false;
    }
    bool Logged(std::string_view needle, std::string_view channel, LogSeverity severity) const {
        for (auto& l : logs)
            if (l.channel == channel && l.severity == severity && l.GetMessage().find(needle) != std::string::npos)
                return true;
        return false;
    }
};

class GameTest : public ::testing::Test {
protected:
    std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>();
    engine::FrameLoop& loop = world->loop;
    engine::ManualClock& clock = world->clock;
    engine::MemoryKeyValueStore& store = world->store;
    AssetRegistry& registry = world->registry;
    GameContext& ctx = world->ctx;
    engine::RecordingAnalyticsSink& analytics = world->analytics;
};

}  // namespace kestro::testing
