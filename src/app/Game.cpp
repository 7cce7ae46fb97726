#include "app/Game.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/RemoteConfigSources.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlBackend.h"
#include "app/OffscreenPictures.h"
#include "app/ScriptRunner.h"
#include "app/StartupReport.h"
#include "match/results/ResultsScreenContent.h"
#include "engine/PrivateFile.h"
#include "engine/SqliteKeyValueStore.h"
#include "foundation/Events.h"
#include "foundation/Facade.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/FoundationContent.h"
#include "foundation/Localization.h"
#include "foundation/RemoteConfigSystem.h"
#include "foundation/StorageSystem.h"
#include "foundation/Systems.h"
#include "dice/DiceContent.h"
#include "economy/CurrencyFlyIn.h"
#include "economy/RewardGrantViews.h"
#include "economy/RewardPopupView.h"
#include "economy/DiceTextureSource.h"
#include "economy/EconomyContent.h"
#include "events/PiggyBankContent.h"
#include "engine/AdsPlaceholder.h"
#include "engine/AdsSetup.h"
#include "engine/StorePlaceholder.h"
#include "match/MatchContent.h"
#include "match/PlayersLoader.h"
#include "match/ui/OnlineSearchContent.h"
#include "shell/NoInternetPopupContent.h"
#include "match/ui/BoardTooltipContent.h"
#include "match/ui/MatchScreenContent.h"
#include "monetisation/MonetisationContent.h"
#include "monetisation/ShopContent.h"
#include "monetisation/AdPackContent.h"
#include "economy/FreeDicePopup.h"
#include "shell/ProgressContent.h"
#include "foundation/UIContent.h"
#include "shell/ShellContent.h"
#include "shell/StartUpSceneLoader.h"
#include "tutorial/TutorialContent.h"
#include "foundation/SafeAreaContent.h"
#include "match/ui/BonusAnimationContent.h"
#include "monetisation/AdsSafeAreaBanner.h"

namespace kestro::app {

namespace {
std::string PrepareDataDir(const Options& options) {
    std::string dir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::string error;
    if (!engine::CreatePrivateDirectories(dir, &error))
        throw StoreUnavailableError("cannot use the data folder " + dir + " (" + error +
                                    "); progress could not be saved");
    return dir;
}

// The language the desktop's locale names, among the ones we ship.
std::string DeviceLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        std::string v = value;
        if (v.rfind("es", 0) == 0) return "Spanish";
        return "English";
    }
    return "English";
}

// Frames that follow the wall clock, at most one per fixed delta: headless runs timed as a player would
// see them, and a window that runs a given number of frames in real time.
// The safe area the screens fit to, and the banner ad that shrinks it while it shows.
void CreateLayoutAdaptationContent(AssetRegistry& registry, engine::Scene& screen) {
    CreateSafeAreaContent(registry, screen);
    CreateSafeAreaBannerContent(registry);
}

int RunRealTime(engine::FrameLoop& loop, int frames) {
    using Clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(loop.FixedDelta()));
    Clock::time_point last = Clock::now(), next = last;
    int n = 0;
    for (; (frames < 0 || n < frames) && !loop.QuitRequested(); ++n) {
        Clock::time_point now = Clock::now();
        double dt = std::min(0.1, std::chrono::duration<double>(now - last).count());
        last = now;
        loop.Step(dt > 0 ? dt : loop.FixedDelta());
        // A late frame does not make the next ones hurry.
        next = std::max(next + period, Clock::now());
        std::this_thread::sleep_until(next);
    }
    return n;
}

uint64_t SeedFrom(const Options& options) {
    if (options.seed) return *options.seed;
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ 0x5DEECE66Dull;
}
}  // namespace

Game::Game(const Options& options)
    : options_(options), dataDir_(PrepareDataDir(options)), random_(SeedFrom(options)) {
    // Before anything else installs handlers (the window's library keeps ours when it finds them).
    quitSignals_ = std::make_unique<engine::QuitSignals>(loop_, &lifecycle_);
    crash_ = std::make_unique<engine::FileCrashReporter>(dataDir_ + "/crash.log");
    auto opened =
        engine::SqliteKeyValueStore::Open(dataDir_ + "/kestro.db", clock_, StorageSystem::StoreOpenOptions());
    storeOpen_ = opened.result;
    sqlite_ = opened.store.get();
    // A run that cannot be saved is not started: another game holding the store would otherwise play
    // a whole run that is lost at quit.
    if (!opened.store && opened.result.locked)
        throw StoreUnavailableError("another game is already running on the data folder " + dataDir_ +
                                    " and holds its store; close it first, or progress could not be saved");
    if (!opened.store)
        throw StoreUnavailableError(opened.result.message +
                                    "; progress could not be saved (is the data folder writable?)");
    store_ = std::move(opened.store);
    auto sink = std::make_unique<engine::JsonLinesAnalyticsSink>(dataDir_ + "/analytics.jsonl", &clock_);
    // Analytics are not the player's progress: the run goes on without them.
    if (!sink->IsOpen())
        engineLog_.Warning("cannot write the analytics log in " + dataDir_ + "; analytics are dropped");
    analytics_ = std::move(sink);

    ctx_ = std::make_unique<GameContext>(loop_, clock_, random_, engineLog_, *crash_, *store_, lifecycle_);

    // HTTP off the main thread, answers posted back through the dispatcher. Plain http only for the one
    // loopback address a developer gave on the command line to serve a remote-config document from.
    engine::HttpClientOptions httpOptions;
    httpOptions.plainHttpAllowed = engine::PlainHttpOnlyFor(options.remoteConfig);
    httpOptions.log = [this](engine::EngineLogLevel level, const std::string& line) { engineLog_.Write(level, line); };
    http_ = std::make_unique<engine::HttpClient>(
        [this](std::function<void()> fn) { ctx_->dispatcher.RunOnMain(std::move(fn)); }, httpOptions);

    // Remote configuration: the embedded document is active from the start; a fetch replaces it.
    auto loader = engine::MakeRemoteConfigLoader(options.remoteConfig, engine::MakeHttpGet(*http_),
                                                 DefaultRemoteConfigPath());
    if (!loader.error.empty()) throw OptionError("--remote-config: " + loader.error);
    std::string why;
    remoteConfig_ = engine::CreateRemoteConfigService(std::move(loader.loader), DefaultRemoteConfigPath(), &why);
    if (!why.empty()) ctx_->logging.RemoteConfig().Log(why, LogSeverity::Error);
    ctx_->remoteConfig = remoteConfig_.get();

    scene_ = std::make_unique<engine::Scene>(loop_, &engineLog_);
    scene_->SetDefaultFont(&font_);
    scene_->SetLifecycle(&lifecycle_);

    registry_ = std::make_unique<AssetRegistry>(*ctx_);

    // Warnings and worse reach the console on every channel.
    for (const char* channel : {"Core", "Systems", "RemoteConfig", "Storage", "Time", "UI", "Kestro"})
        ctx_->logging.SetChannelLevel(channel, LogSeverity::Warning);
    engineLogSink_ = ctx_->logging.AddEngineLogSink();

    // The engine's lifecycle signals become the command bus's app events.
    lifecycle_.OnFocusChanged([this](bool focus) { ctx_->facade.Notify(AppSubsystemEvents::FocusChanged, focus); });
    lifecycle_.OnPauseChanged([this](bool paused) {
        ctx_->facade.Notify(AppSubsystemEvents::PauseChanged, paused);
        // Before the content exists (the first frame) there is no one to tell.
        if (auto* onPause = registry_->Find<BoolEvent>(assets::OnAppPause)) onPause->Invoke(paused);
    });
    lifecycle_.OnQuit([this] {
        quitSignalled_ = true;
        ctx_->facade.Notify(AppSubsystemEvents::Quit);
    });

    // The splash needs no asset: it shows first, and the rest is built while it waits.
    scenes_ = std::make_unique<StartUpSceneLoader>(*scene_);
    CreateSplashScene(*scenes_);
}

void Game::BuildContent() {
    FoundationContentOptions foundation;
    foundation.analytics = analytics_.get();
    foundation.storeOpen = &storeOpen_;
    foundation.sqliteStore = sqlite_;
    notifications_ = std::make_unique<engine::StoreNotificationService>(
        *store_, random_, [this](const std::string& line) { ctx_->logging.Core().Log(line, LogSeverity::Info); });
    remoteAssets_ = std::make_unique<engine::FolderRemoteAssetService>(
        AssetsDir(),
        [this](std::function<void()> fn) { ctx_->dispatcher.RunOnMain(std::move(fn)); });
    if (!options_.headless) {
        engine::SdlAudioOptions audio;
        audio.soundsFolder = std::string(KESTRO_CONTENT_DIR) + "/sounds";
        audio.openInBackground = true;  // the start never waits for the sound system
        sdlAudio_ = std::make_unique<engine::SdlAudioOutput>(std::move(audio), &engineLog_);
    }
    foundation.audio = sdlAudio_ ? static_cast<engine::AudioOutput*>(sdlAudio_.get()) : &audioOut_;
    foundation.haptics = &hapticsOut_;
    foundation.notifications = notifications_.get();
    foundation.remoteAssets = remoteAssets_.get();
    foundation.urlLauncher = &urlLauncher_;
    foundation.storeReview = &storeReview_;
    foundation.uiInput = &scene_->Events();
    foundation.localizationFolder = std::string(KESTRO_CONTENT_DIR) + "/localization";
    foundation.deviceLanguage = DeviceLanguage();
    CreateFoundationContent(*registry_, foundation);
    auto& remote = CreateRemoteConfigAssets(*registry_, registry_->Get<QuelloryAutoInitializer>(assets::AutoInitializer),
                                            registry_->Get<BoolEvent>(assets::OnRemoteConfigFetched));
    remote.httpGet = engine::MakeHttpGet(*http_);
    remote._appId = "com.quellory.kestro";
    CreatePlayerName(*registry_);
    CreateDiceContent(*registry_);
    CreateMatchContent(*registry_);
    CreateProgressContent(*registry_, {analytics_.get()});
    // The online-looking mode's lucky roll and opponent profiles, fetched through the web client.
    CreateLuckyRollContent(*registry_);
    registry_->Get<PlayersLoader>(match_assets::PlayersLoader)._httpGet = engine::MakeHttpGet(*http_);
    CreateEconomyContent(*registry_);
    registry_->Get<FolderDiceTextureSource>(economy_assets::DiceTextureSource)._folder = AssetsDir() + "/dice";
    CreateCurrencyDisplayContent(*registry_);

    // The screens: the UI framework, then the start-up scenes (splash, game scene with the home screen).
    CreateUIContent(*registry_);
    CreateShellContent(*registry_, *scenes_);
    CreateMatchRewardsContent(*registry_);
    if (options_.headless && options_.ads.empty()) {
        auto ads = std::make_unique<engine::HeadlessAdMediation>();
        ads->AddUnit({"headless_interstitial", engine::AdFormat::Interstitial});
        ads->AddUnit({"headless_rewarded", engine::AdFormat::Rewarded, options_.highValueAd});
        ads_ = std::move(ads);
    } else {
        const std::string adsFile =
            options_.ads.empty() ? std::string(KESTRO_CONTENT_DIR) + "/ads/units.json" : options_.ads;
        auto ads = std::make_unique<engine::PlaceholderAdMediation>(
            *scene_, engine::LoadAdsSetupFile(adsFile, &engineLog_), &engineLog_);
        ads->rewardedHighCpm = options_.highValueAd;
        LocalizationSystem& localization = registry_->Get<LocalizationSystem>(assets::Localization);
        ads->texts = [&localization](std::string_view key) { return localization.Localize(key); };
        ads_ = std::move(ads);
    }
    CreateMonetisationContent(*registry_, ads_.get());
    CreateLayoutAdaptationContent(*registry_, *scene_);
    CreateFreeDiceContent(*registry_);
    CreateStore();
    CreateMatchScreenContent(*registry_, *scenes_, {std::string(KESTRO_CONTENT_DIR) + "/sounds"});
    // The row tooltips and the first-match tutorial sit on the match screen.
    CreateBoardTooltipContent(*registry_, *scenes_);
    CreateTutorialContent(*registry_, *scenes_, {std::string(KESTRO_CONTENT_DIR) + "/tutorial"});
    // The opponent search and the no-internet popup it may raise.
    CreateNoInternetPopupContent(*registry_, *scenes_);
    CreateOnlineSearchContent(*registry_, *scenes_);
    // The board's bonus lines follow the match screen's safe area, which the tutorial's content fits.
    CreateBonusAnimationContent(*registry_, *scenes_);
    CreateResultsScreenContent(*registry_, *scenes_);
    // The piggy bank: after the shop (its packs) and the match screen (a bonus roll used is its turn).
    CreatePiggyBankContent(*registry_, *scenes_);
    scenes_->AddToScene(StartUpSceneLoader::kGameScene,
                        [this](engine::Scene& scene, std::vector<engine::Node*>& roots) {
                            BuildCurrencyFlyIn(scene, roots, *registry_);
                            BuildRewardGrantViews(scene, roots, *registry_, options_.testGrant);
                            BuildShop(scene, roots, *registry_);
                        });
    scenes_->AddToScene(StartUpSceneLoader::kGameScene,
                        [this](engine::Scene& scene, std::vector<engine::Node*>& roots) {
                            BuildRewardPopup(scene, roots, *registry_, options_.testRewardPopup);
                            BuildAdsPopups(scene, roots, *registry_);
                        });
    scenes_->AddToScene(StartUpSceneLoader::kGameScene,
                        [this](engine::Scene& scene, std::vector<engine::Node*>& roots) {
                            BuildOutOfDicePopup(scene, roots, *registry_);
                            BuildFreeDicePopup(scene, roots, *registry_);
                        });
    // Last of the game scene's builders: once its screens exist, every required reference must be wired.
    scenes_->AddToScene(StartUpSceneLoader::kGameScene,
                        [this](engine::Scene& scene, std::vector<engine::Node*>&) { CheckWiring(scene); });

    // Every configurable variable re-syncs after a fetch and may carry audience overrides.
    auto& onFetch = registry_->Get<BoolEvent>(assets::OnRemoteConfigFetched);
    for (IConfigurable* variable : registry_->All<IConfigurable>()) {
        if (!variable->OnFetch()) variable->SetOnFetch(&onFetch);
        remote.Config().objects.push_back(variable);
    }

    registry_->EnableAll();
    auto& mainDone = registry_->Get<SimpleEvent>(assets::MainInitHandled);
    auto& lazyInit = registry_->Get<SimpleEvent>(assets::LazyInit);
    // The lazy systems start once the main ones are ready.
    mainDone.Subscribe([&lazyInit] { lazyInit.Invoke(); }).Release();
    // The desktop has no install-attribution service: its attribution is final, with no network.
    ctx_->facade.Notify(AttributionEvents::StateUpdated, AttributionState::Final);
}

void Game::CreateStore() {
    // Prices from the content folder; transactions in their own file of the data folder, which both
    // stores keep until the game has granted what they confirmed.
    auto prices =
        engine::LoadStorePrices(std::string(KESTRO_CONTENT_DIR) + "/store/prices.json", &engineLog_);
    const std::string ledger = dataDir_ + "/store-transactions.json";
    auto post = [this](std::function<void()> fn) { ctx_->dispatcher.RunOnMain(std::move(fn)); };
    if (options_.headless) {
        auto store = std::make_unique<engine::HeadlessStore>(post, std::move(prices), ledger, &engineLog_);
        store->nextOutcome = engine::PurchaseOutcomeFromWord(options_.storeOutcome)
                                 .value_or(engine::PurchaseOutcome::Confirmed);
        purchaseStore_ = std::move(store);
    } else {
        auto store =
            std::make_unique<engine::PlaceholderStore>(*scene_, post, std::move(prices), ledger, &engineLog_);
        LocalizationSystem& localization = registry_->Get<LocalizationSystem>(assets::Localization);
        store->texts = [&localization](std::string_view key) { return localization.Localize(key); };
        purchaseStore_ = std::move(store);
    }
    CreateShopContent(*registry_, purchaseStore_.get());
}

Game::~Game() {
    if (!quit_ && registry_) Quit();
    report_.reset();
    scenes_.reset();
    scene_.reset();
    if (registry_) registry_->DisableAll();
}

std::string Game::AssetsDir() const {
    return options_.assetsDir.empty() ? std::string(KESTRO_CONTENT_DIR) : options_.assetsDir;
}

void Game::CheckWiring(engine::Scene& scene) {
    unwired_ = registry_->UnwiredReferences();
    engine::CollectUnwiredReferences(scene.Root(), unwired_);
    if (unwired_.empty()) return;
    // A half-wired game would only fail later in silence: stop before its first frame runs.
    for (const std::string& line : unwired_) std::fprintf(stderr, "kestro: %s\n", line.c_str());
    std::fprintf(stderr, "kestro: start-up stopped: %zu required references are not wired\n", unwired_.size());
    loop_.RequestQuit();
}

void Game::Start() {
    ctx_->dispatcher.Attach();
    // The splash loads the game scene, whose start raises the systems' main phase.
    scenes_->LoadScene(StartUpSceneLoader::kSplashScene);
    // The splash's half second starts with the first frame: the content is built once that frame is
    // drawn (registered from within the frame, so after the backends' drawing), long before the game
    // scene needs it.
    buildContent_ = loop_.NextFrame([this] {
        buildContent_ = loop_.EveryFrame(
            [this] {
                loop_.Cancel(buildContent_);
                BuildContent();
            },
            nullptr, engine::FramePhase::Render);
    });
    if (options_.startupReport) {
        report_ = std::make_unique<StartupReport>(*scene_, std::cout);
        report_->Watch(loop_);
    }
}

int Game::Run() {
    int frames = options_.frames ? int(std::min<int64_t>(*options_.frames, INT32_MAX)) : -1;
    std::unique_ptr<engine::SdlBackend> window;
    if (!options_.headless) {
        // SDL's own software renderer, straight into the window: a 2D frame of this size draws in a few
        // milliseconds, while the GL path maps a GL driver (without a GPU, a software one of about 90 MB).
        // The software renderer has no vsync: the clock paces the frames. The environment may name others.
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        engine::SdlOptions windowOptions;
        windowOptions.vsync = false;
        window = std::make_unique<engine::SdlBackend>(windowOptions, &engineLog_);
        std::string error;
        if (!window->Init(&error)) {
            engineLog_.Warning("no window (" + error + "): running headless");
            window.reset();
        } else {
            window->Attach(*scene_, &lifecycle_);
            // A run that nobody sees and that has no end of its own would look like a hang: say so once.
            if (window->Offscreen() && frames < 0 && options_.script.empty())
                std::fputs(NoDisplayNotice().c_str(), stderr);
        }
    }
    // Headless runs still draw on request (script screenshots, --screenshot), and only then.
    OffscreenPictures offscreen(*scene_, &engineLog_);
    auto screenshot = [&](const std::string& path) {
        if (!window) return offscreen.Screenshot(path);
        window->RenderFrame();
        return window->Screenshot(path);
    };

    int status = 0;
    if (!options_.script.empty()) {
        ScriptRunOptions run;
        run.path = options_.script;
        if (options_.frames) run.maxFrames = *options_.frames;
        run.screenshot = screenshot;
        status = RunScript(*this, run, std::cout, std::cerr);
    } else if (window) {
        if (options_.realtime && frames >= 0)
            RunRealTime(loop_, frames);
        else
            window->Run(loop_, frames);
    } else {
        // Headless without a frame count runs a minute of game time.
        engine::HeadlessBackend headless(*scene_, loop_, &lifecycle_);
        if (options_.realtime)
            RunRealTime(loop_, frames < 0 ? 3600 : frames);
        else
            headless.Run(loop_, frames < 0 ? 3600 : frames);
    }
    if (report_) {
        report_->PrintUnreached();
        report_->PrintMemory();
    }
    if (!unwired_.empty()) status = 1;
    if (!options_.screenshot.empty() && !screenshot(options_.screenshot)) {
        std::fprintf(stderr, "kestro: could not write the screenshot %s\n", options_.screenshot.c_str());
        if (status == 0) status = 1;
    }
    Quit();
    return status;
}

void Game::Quit() {
    if (quit_) return;
    quit_ = true;
    if (!quitSignalled_) lifecycle_.RaiseQuit();
    loop_.DrainResumptions();
    ctx_->dispatcher.Update();
    store_->Flush();
}

}  // namespace kestro::app
