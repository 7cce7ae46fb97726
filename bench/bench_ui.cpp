// The UI's cost per frame: the home screen as a player sees it, stepped headless (layout, updates,
// tweens; no drawing) and drawn by the software renderer at 540 x 960 (target <= 3 ms), and a screen
// change with its transition.
#include <benchmark/benchmark.h>

#include "BenchContext.h"
#include "engine/AppLifecycle.h"
#include "engine/Clock.h"
#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/TtfFont.h"
#include "foundation/Asset.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameContext.h"
#include "foundation/GameData.h"
#include "foundation/Systems.h"
#include "foundation/UIContent.h"
#include "shell/ShellContent.h"
#include "shell/StartUpSceneLoader.h"

namespace {
using namespace kestro;

struct HomeWorld : bench::BenchContext {
    engine::TtfFont font;
    engine::Scene scene{loop, &engineLog};
    StartUpSceneLoader scenes{scene};

    HomeWorld() : BenchContext(7) {
        scene.SetDefaultFont(&font);
        registry.Create<SimpleEvent>(assets::MainInit);
        auto& ready = registry.Create<SimpleEvent>(assets::MainInitHandled);
        registry.Create<QuelloryAutoInitializer>(assets::AutoInitializer);
        registry.Create<QuelloryGameData>(assets::PlayerData);
        CreateUIContent(registry);
        CreateShellContent(registry, scenes);
        registry.Get<BoolVariable>(assets::TutorialCompleted)._defaultValue = true;
        registry.EnableAll();
        registry.Get<UISystem>(assets::UISystem).Initialize();
        loop.Frames(1);
        scenes.LoadScene(StartUpSceneLoader::kGameScene);
        loop.Frames(1);
        ready.Invoke();
        loop.Advance(2.0);  // home open, its buttons popped in, the loading screen gone
    }
};

void BM_HomeScreenFrame(benchmark::State& state) {
    HomeWorld w;
    if (!w.scene.FindByPath("MainCanvas/HomeScreen") || w.scene.FindByPath("LoadingCanvas"))
        state.SkipWithError("the home screen is not up");
    for (auto _ : state) w.loop.Step();
}
BENCHMARK(BM_HomeScreenFrame)->Unit(benchmark::kMicrosecond);

// A frame of the home screen drawn whole, as after any change on it.
void BM_HomeScreenSoftwareFrame(benchmark::State& state) {
    HomeWorld w;
    engine::SdlBackend sdl({.offscreen = true});
    if (!sdl.Init()) {
        state.SkipWithError("SDL cannot start");
        return;
    }
    sdl.Attach(w.scene);
    w.loop.Frames(2);
    for (auto _ : state) {
        w.loop.Step();
        sdl.RenderFrame(true);
    }
}
BENCHMARK(BM_HomeScreenSoftwareFrame)->Unit(benchmark::kMillisecond);

void BM_PopupOverHomeAndBack(benchmark::State& state) {
    HomeWorld w;
    auto& ui = w.registry.Get<UISystem>(assets::UISystem);
    auto& popup = w.registry.Create<UIStatePopup>("UIState_BenchPopup");
    popup._system = &ui;
    for (auto _ : state) {
        popup.Activate();
        w.loop.Step();
        ui.OnBack();
        w.loop.Step();
    }
}
BENCHMARK(BM_PopupOverHomeAndBack)->Unit(benchmark::kMicrosecond);

}  // namespace
