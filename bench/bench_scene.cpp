// Frame costs of the scene: a screen-sized tree (~200 nodes of panels, images, texts and buttons)
// stepped headless, and drawn by the software renderer at 540 x 960 when the desktop backend is built.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/FrameLoop.h"
#include "engine/TweenHelpers.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Selectable.h"
#ifdef KESTRO_HAS_SDL
#include "engine/sdl/SdlBackend.h"
#endif

namespace {
using namespace kestro::engine;

// 40 rows in a vertical list, each a panel with an icon, a label, a value and a button: 201 nodes.
void BuildScreen(Scene& scene, Font* font) {
    scene.SetDefaultFont(font);
    Node& canvas = scene.CreateCanvas("Canvas");
    Node& list = canvas.AddChild("List");
    list.rect.Stretch();
    auto& v = list.AddComponent<VerticalLayoutGroup>();
    v.spacing = 4;
    v.childControlWidth = v.childForceExpandWidth = true;
    for (int i = 0; i < 40; ++i) {
        Node& row = list.AddChild("Row" + std::to_string(i));
        row.rect.sizeDelta = {0, 44};
        row.AddComponent<Image>().color = {0.2f, 0.2f, 0.3f, 1};
        Node& icon = row.AddChild("Icon");
        icon.rect.anchorMin = icon.rect.anchorMax = {0, 0.5f};
        icon.rect.sizeDelta = {40, 40};
        icon.rect.anchoredPosition = {30, 0};
        icon.AddComponent<Image>().color = {1, 0.8f, 0.2f, 1};
        Node& label = row.AddChild("Label");
        label.rect.Stretch();
        auto& t = label.AddComponent<Text>();
        t.SetText("Row number " + std::to_string(i));
        t.fontSize = 32;
        t.alignment = TextAnchor::MiddleLeft;
        Node& value = row.AddChild("Value");
        value.rect.Stretch();
        auto& vt = value.AddComponent<Text>();
        vt.SetText(std::to_string(i * 125));
        vt.fontSize = 32;
        vt.alignment = TextAnchor::MiddleRight;
        Node& button = row.AddChild("Button");
        button.rect.anchorMin = button.rect.anchorMax = {1, 0.5f};
        button.rect.sizeDelta = {120, 40};
        button.AddComponent<Image>();
        button.AddComponent<Button>();
        if (i % 4 == 0) TweenScale(scene.Tweens(), icon, 1.2f, 1.0f)->SetLoops(-1, LoopType::Yoyo);
    }
}

void BM_HeadlessFrame200Nodes(benchmark::State& state) {
    FrameLoop loop;
    Scene scene(loop, nullptr, {540, 960});
    ApproximateFont font;
    BuildScreen(scene, &font);
    loop.Frames(2);
    for (auto _ : state) loop.Step();
}
BENCHMARK(BM_HeadlessFrame200Nodes)->Unit(benchmark::kMicrosecond);

void BM_TapThrough200Nodes(benchmark::State& state) {
    FrameLoop loop;
    Scene scene(loop, nullptr, {540, 960});
    ApproximateFont font;
    BuildScreen(scene, &font);
    loop.Frames(1);
    for (auto _ : state) {
        scene.Events().PointerDown({500, 300});
        scene.Events().PointerUp({500, 300});
    }
}
BENCHMARK(BM_TapThrough200Nodes)->Unit(benchmark::kMicrosecond);

#ifdef KESTRO_HAS_SDL
void BM_SoftwareRenderedFrame540x960(benchmark::State& state) {
    FrameLoop loop;
    Scene scene(loop, nullptr, {540, 960});
    SdlBackend sdl({.offscreen = true});
    if (!sdl.Init()) {
        state.SkipWithError("SDL cannot start");
        return;
    }
    sdl.Attach(scene);
    BuildScreen(scene, &sdl.DefaultFont());
    loop.Frames(2);
    for (auto _ : state) loop.Step();
}
BENCHMARK(BM_SoftwareRenderedFrame540x960)->Unit(benchmark::kMillisecond);

// Start to first drawn frame: backend up, font opened, screen built, one frame drawn.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        FrameLoop loop;
        Scene scene(loop, nullptr, {540, 960});
        SdlBackend sdl({.offscreen = true});
        sdl.Init();
        sdl.Attach(scene);
        BuildScreen(scene, &sdl.DefaultFont());
        loop.Step();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
#endif

}  // namespace
