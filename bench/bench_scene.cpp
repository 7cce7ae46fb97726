// Frame costs of the scene: a screen-sized tree (~200 nodes of panels, images, texts and buttons)
// stepped headless, and drawn by the software renderer at 540 x 960 when the desktop backend is built,
// beside a plain SDL program drawing the same rectangles and texts on the same pixel format. A screen
// of 20,000 nodes that does not change shows what a frame costs as screens grow.
// Targets: the unchanging 20,000-node frame <= 1 ms; the software frame <= 1.1 x the plain program.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/TweenHelpers.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Selectable.h"
#ifdef KESTRO_HAS_SDL
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/sdl/SdlBackend.h"
#endif

namespace {
using namespace kestro::engine;

// `rows` rows in a vertical list, each a panel with an icon, a label, a value and a button: 40 rows
// make 202 nodes. Every fourth icon pulses unless `animated` is off.
void BuildScreen(Scene& scene, Font* font, int rows = 40, bool animated = true) {
    scene.SetDefaultFont(font);
    Node& canvas = scene.CreateCanvas("Canvas");
    Node& list = canvas.AddChild("List");
    list.rect.Stretch();
    auto& v = list.AddComponent<VerticalLayoutGroup>();
    v.spacing = 4;
    v.childControlWidth = v.childForceExpandWidth = true;
    for (int i = 0; i < rows; ++i) {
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
        if (animated && i % 4 == 0)
            TweenScale(scene.Tweens(), icon, 1.2f, 1.0f)->SetLoops(-1, LoopType::Yoyo);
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

void BM_HeadlessFrame20000NodesUnchanging(benchmark::State& state) {
    FrameLoop loop;
    Scene scene(loop, nullptr, {540, 960});
    ApproximateFont font;
    BuildScreen(scene, &font, 4000, false);
    loop.Frames(2);
    for (auto _ : state) loop.Step();
}
BENCHMARK(BM_HeadlessFrame20000NodesUnchanging)->Unit(benchmark::kMicrosecond);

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

// The same picture drawn by a plain SDL program onto an ARGB8888 surface: the screen's rectangles filled,
// each text line rendered once with SDL_ttf at the size the screen gives it in canvas units and blitted
// every frame at the canvas scale (as the game draws it: the same pixels).
void BM_RawSdlFrame540x960(benchmark::State& state) {
    FrameLoop loop;
    Scene scene(loop, nullptr, {540, 960});
    TtfFont font;
    if (!font.Valid()) {
        state.SkipWithError("no font");
        return;
    }
    BuildScreen(scene, &font);
    loop.Frames(2);  // the tweens' icons stand where two frames leave them
    std::vector<DrawItem> items;
    scene.CollectDrawList(items);
    struct Fill {
        SDL_Rect rect;
        Color color;
    };
    struct Blit {
        SDL_Surface* surface;
        SDL_Rect at;
    };
    std::vector<Fill> fills;
    std::vector<Blit> blits;
    float H = scene.ScreenSize().y;
    auto pixels = [H](const Rect& r) {
        return SDL_Rect{int(std::lround(r.x)), int(std::lround(H - r.y - r.height)),
                        int(std::lround(r.width)), int(std::lround(r.height))};
    };
    for (const DrawItem& d : items) {
        Rect wr = d.node->rect.WorldRect();
        if (dynamic_cast<Image*>(d.graphic)) {
            fills.push_back({pixels(wr), d.graphic->DrawColor()});
        } else if (auto* t = dynamic_cast<Text*>(d.graphic)) {
            const TextLayout& lay = t->Layout();
            float k = t->GetNode().rect.World().a;  // canvas units to pixels
            int px = std::max(1, int(std::lround(lay.fontSize)));
            Vec2 a = AnchorFraction(t->alignment);
            for (size_t i = 0; i < lay.lines.size(); ++i) {
                SDL_Surface* s =
                    TTF_RenderUTF8_Blended(font.Face(px), lay.lines[i].text.c_str(), {255, 255, 255, 255});
                if (!s) continue;
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(s);
                SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_BLEND);
                int x = int(std::lround(wr.x + (wr.width - lay.lines[i].width * k) * a.x));
                int y = int(std::lround(H - wr.y - wr.height + (wr.height - lay.height * k) * (1 - a.y) +
                                        float(i) * lay.lineHeight * k));
                float scale = k * lay.fontSize / float(px);
                blits.push_back({argb,
                                 {x, y, int(std::lround(float(argb->w) * scale)),
                                  int(std::lround(float(argb->h) * scale))}});
            }
        }
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    auto byte = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (auto _ : state) {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 20, 23, 31));
        for (const Fill& f : fills)
            SDL_FillRect(target, &f.rect,
                         SDL_MapRGB(target->format, byte(f.color.r), byte(f.color.g), byte(f.color.b)));
        for (Blit& b : blits) {
            SDL_Rect at = b.at;
            if (at.w == b.surface->w && at.h == b.surface->h)
                SDL_BlitSurface(b.surface, nullptr, target, &at);
            else
                SDL_BlitScaled(b.surface, nullptr, target, &at);
        }
        benchmark::DoNotOptimize(target->pixels);
    }
    state.counters["rects"] = double(fills.size());
    state.counters["text_lines"] = double(blits.size());
    for (Blit& b : blits) SDL_FreeSurface(b.surface);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_RawSdlFrame540x960)->Unit(benchmark::kMillisecond);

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
