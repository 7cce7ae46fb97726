#pragma once
// The composition root: creates the engine pieces, the game context, every subsystem's assets, and
// starts the systems. The backends (headless driver, window) step its loop.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/Analytics.h"
#include "engine/AppLifecycle.h"
#include "engine/Clock.h"
#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/Ads.h"
#include "engine/Store.h"
#include "engine/AudioOutput.h"
#include "engine/HapticsOutput.h"
#include "engine/StoreReview.h"
#include "engine/Http.h"
#include "engine/Notifications.h"
#include "engine/RemoteAssets.h"
#include "engine/UrlLauncher.h"
#include "engine/sdl/SdlAudioOutput.h"
#include "engine/sdl/TtfFont.h"
#include "engine/RemoteConfig.h"
#include "engine/KeyValueStore.h"
#include "engine/QuitSignals.h"
#include "engine/Random.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/scene/Scene.h"
#include "foundation/Asset.h"
#include "foundation/GameContext.h"

namespace kestro {
class StartUpSceneLoader;
}

namespace kestro::app {

class StartupReport;

// The game cannot save (the store is locked by another game, read-only, or cannot be created): it
// refuses to start rather than play a run that is lost. main() exits with kStoreUnavailableExit.
class StoreUnavailableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
constexpr int kStoreUnavailableExit = 3;

class Game {
public:
    // Throws StoreUnavailableError when the game could not save (data folder, store), and OptionError for
    // a bad option. The content is built in the first frame: a content file's wiring fault throws
    // std::runtime_error with a clear message from there (Run).
    explicit Game(const Options& options);
    ~Game();

    // Shows the splash, which loads the game scene; the assets are built and enabled at the end of the
    // first frame, once the splash is drawn (the game scene's start raises the systems' main phase).
    void Start();
    // Runs the game to its end: in the window, or headless with frames back to back. Returns the exit
    // status (a script's, when one runs).
    int Run();
    // Saves what must be saved and raises the quit signals.
    void Quit();

    GameContext& Context() { return *ctx_; }
    // Holds every subsystem's assets from the end of the first frame on.
    AssetRegistry& Registry() { return *registry_; }
    engine::FrameLoop& Loop() { return loop_; }
    // The one engine scene: the splash, then the game scene (backends draw it and feed its input).
    engine::Scene& Scene() { return *scene_; }
    engine::AppLifecycle& Lifecycle() { return lifecycle_; }
    const std::string& DataDir() const { return dataDir_; }
    // The ad service the game shows its ads through (headless: the test double).
    engine::AdMediationService* Ads() { return ads_.get(); }
    // The store the game sells its packs through (headless: the test double).
    engine::StoreService* Store() { return purchaseStore_.get(); }
    // What the start-up's wiring pass found empty (assets and the game scene's components); the game
    // stops at once when it is not empty.
    const std::vector<std::string>& UnwiredReferences() const { return unwired_; }

private:
    void BuildContent();
    void CreateStore();
    void CheckWiring(engine::Scene& scene);
    // The folder remote assets are read from (the dice-skin pictures under dice/).
    std::string AssetsDir() const;

    Options options_;
    std::string dataDir_;
    engine::FrameLoop loop_;
    engine::SystemClock clock_;
    engine::Random random_;
    engine::EngineLog engineLog_;
    std::unique_ptr<engine::CrashReporter> crash_;
    std::unique_ptr<engine::KeyValueStore> store_;
    engine::SqliteKeyValueStore* sqlite_ = nullptr;  // the store, when it is the SQLite one
    engine::SqliteOpenResult storeOpen_;
    engine::AppLifecycle lifecycle_;
    // SIGTERM, SIGINT and SIGHUP end the game as closing the window does.
    std::unique_ptr<engine::QuitSignals> quitSignals_;
    std::unique_ptr<engine::AnalyticsSink> analytics_;
    std::unique_ptr<GameContext> ctx_;
    // After the context: destroyed first, the client joins its workers while the dispatcher still exists.
    std::unique_ptr<engine::DocumentRemoteConfig> remoteConfig_;
    std::unique_ptr<engine::HttpClient> http_;
    // The platform's outputs: haptics are recorded; sound is recorded headless.
    engine::RecordingAudioOutput audioOut_;
    // Real sound when the game runs with a window (silent by itself when no device opens).
    std::unique_ptr<engine::SdlAudioOutput> sdlAudio_;
    engine::RecordingHapticsOutput hapticsOut_;
    engine::XdgOpenLauncher urlLauncher_;
    // No store on the desktop: a review request is only logged.
    engine::LoggingStoreReview storeReview_{engineLog_};
    std::unique_ptr<engine::StoreNotificationService> notifications_;
    std::unique_ptr<engine::FolderRemoteAssetService> remoteAssets_;
    engine::TtfFont font_;  // both backends measure text with it
    // Ads: a placeholder the player closes in the window; headless, a double that rewards at once.
    std::unique_ptr<engine::AdMediationService> ads_;
    // The store: the desktop's placeholder sheet; headless, a double answering as --store-outcome says.
    std::unique_ptr<engine::StoreService> purchaseStore_;
    std::unique_ptr<AssetRegistry> registry_;
    Subscription engineLogSink_;
    std::vector<std::string> unwired_;
    engine::TimerHandle buildContent_;
    bool quit_ = false;
    bool quitSignalled_ = false;  // a backend already raised the lifecycle's quit (window closed)
    // Declared last: the scene's components hold assets, so the scene goes first.
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<StartUpSceneLoader> scenes_;
    std::unique_ptr<StartupReport> report_;  // --startup-report
};

}  // namespace kestro::app
