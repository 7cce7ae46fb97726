#include "app/Game.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/SqliteKeyValueStore.h"
#include "foundation/Events.h"
#include "foundation/Facade.h"
#include "foundation/FoundationContent.h"
#include "foundation/Systems.h"
#include "dice/DiceContent.h"

namespace kestro::app {

namespace {
std::string PrepareDataDir(const Options& options) {
    std::string dir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir))
        throw std::runtime_error("cannot use the data folder " + dir + ": " + (ec ? ec.message() : "not a folder"));
    return dir;
}

uint64_t SeedFrom(const Options& options) {
    if (options.seed) return *options.seed;
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ 0x5DEECE66Dull;
}
}  // namespace

Game::Game(const Options& options)
    : options_(options), dataDir_(PrepareDataDir(options)), random_(SeedFrom(options)) {
    crash_ = std::make_unique<engine::FileCrashReporter>(dataDir_ + "/crash.log");
    auto opened = engine::SqliteKeyValueStore::Open(dataDir_ + "/kestro.db", clock_);
    storeOpen_ = opened.result;
    engine::SqliteKeyValueStore* sqlite = opened.store.get();
    if (opened.store) store_ = std::move(opened.store);
    else store_ = std::make_unique<engine::MemoryKeyValueStore>();  // nothing stored can be lost: none opened
    auto sink = std::make_unique<engine::JsonLinesAnalyticsSink>(dataDir_ + "/analytics.jsonl");
    if (!sink->IsOpen()) throw std::runtime_error("cannot write the analytics log in " + dataDir_);
    analytics_ = std::move(sink);

    ctx_ = std::make_unique<GameContext>(loop_, clock_, random_, engineLog_, *crash_, *store_, lifecycle_);
    registry_ = std::make_unique<AssetRegistry>(*ctx_);

    // Warnings and worse reach the console on every channel.
    for (const char* channel : {"Core", "Systems", "RemoteConfig", "Storage", "Time", "UI", "Kestro"})
        ctx_->logging.SetChannelLevel(channel, LogSeverity::Warning);
    engineLogSink_ = ctx_->logging.AddEngineLogSink();

    // The engine's lifecycle signals become the command bus's app events.
    lifecycle_.OnFocusChanged([this](bool focus) { ctx_->facade.Notify(AppSubsystemEvents::FocusChanged, focus); });
    lifecycle_.OnPauseChanged([this](bool paused) { ctx_->facade.Notify(AppSubsystemEvents::PauseChanged, paused); });
    lifecycle_.OnQuit([this] { ctx_->facade.Notify(AppSubsystemEvents::Quit); });

    FoundationContentOptions foundation;
    foundation.analytics = analytics_.get();
    foundation.storeOpen = &storeOpen_;
    foundation.sqliteStore = sqlite;
    CreateFoundationContent(*registry_, foundation);
    CreateDiceContent(*registry_);
}

Game::~Game() {
    if (!quit_ && registry_) Quit();
    if (registry_) registry_->DisableAll();
}

void Game::Start() {
    ctx_->dispatcher.Attach();
    registry_->EnableAll();
    auto& mainDone = registry_->Get<SimpleEvent>(assets::MainInitHandled);
    auto& lazyInit = registry_->Get<SimpleEvent>(assets::LazyInit);
    // The lazy systems start once the main ones are ready.
    mainDone.Subscribe([&lazyInit] { lazyInit.Invoke(); }).Release();
    registry_->Get<SimpleEvent>(assets::MainInit).Invoke();
}

void Game::RunHeadless(int64_t frames) {
    for (int64_t i = 0; i < frames && !loop_.QuitRequested(); ++i) loop_.Step();
}

void Game::Quit() {
    if (quit_) return;
    quit_ = true;
    lifecycle_.RaiseQuit();
    loop_.DrainResumptions();
    ctx_->dispatcher.Update();
    store_->Flush();
}

}  // namespace kestro::app
