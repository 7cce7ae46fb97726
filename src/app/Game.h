#pragma once
// The composition root: creates the engine pieces, the game context, every subsystem's assets, and
// starts the systems. The backends (headless driver, window) step its loop.
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/Analytics.h"
#include "engine/AppLifecycle.h"
#include "engine/Clock.h"
#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/AudioOutput.h"
#include "engine/HapticsOutput.h"
#include "engine/Http.h"
#include "engine/Notifications.h"
#include "engine/RemoteAssets.h"
#include "engine/UrlLauncher.h"
#include "engine/RemoteConfig.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/SqliteKeyValueStore.h"
#include "foundation/Asset.h"
#include "foundation/GameContext.h"

namespace kestro::app {

class Game {
public:
    // Throws std::runtime_error with a clear message when the game cannot start (data folder, wiring).
    explicit Game(const Options& options);
    ~Game();

    // Loads the game scene: enables the assets and raises the start-up's main phase.
    void Start();
    // Runs `frames` fixed frames back to back (headless).
    void RunHeadless(int64_t frames);
    // Saves what must be saved and raises the quit signals.
    void Quit();

    GameContext& Context() { return *ctx_; }
    AssetRegistry& Registry() { return *registry_; }
    engine::FrameLoop& Loop() { return loop_; }
    const std::string& DataDir() const { return dataDir_; }

private:
    Options options_;
    std::string dataDir_;
    engine::FrameLoop loop_;
    engine::SystemClock clock_;
    engine::Random random_;
    engine::EngineLog engineLog_;
    std::unique_ptr<engine::CrashReporter> crash_;
    std::unique_ptr<engine::KeyValueStore> store_;
    engine::SqliteOpenResult storeOpen_;
    engine::AppLifecycle lifecycle_;
    std::unique_ptr<engine::AnalyticsSink> analytics_;
    std::unique_ptr<GameContext> ctx_;
    // After the context: destroyed first, the client joins its workers while the dispatcher still exists.
    std::unique_ptr<engine::DocumentRemoteConfig> remoteConfig_;
    std::unique_ptr<engine::HttpClient> http_;
    // The platform's outputs: sound and haptics are recorded until the window brings real ones.
    engine::RecordingAudioOutput audioOut_;
    engine::RecordingHapticsOutput hapticsOut_;
    engine::XdgOpenLauncher urlLauncher_;
    std::unique_ptr<engine::StoreNotificationService> notifications_;
    std::unique_ptr<engine::FolderRemoteAssetService> remoteAssets_;
    std::unique_ptr<AssetRegistry> registry_;
    Subscription engineLogSink_;
    bool quit_ = false;
};

}  // namespace kestro::app
