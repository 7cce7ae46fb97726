#pragma once
// A scene on a manual loop with one root canvas at scale 1 (screen 1080 x 1920), and helpers to build
// boxes by their top-left corner in canvas units.
#include <gtest/gtest.h>

#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Selectable.h"

namespace kestro::engine::testing {

class SceneTest : public ::testing::Test {
  protected:
    // Outlives the scene: components may record into it until the scene is gone.
    std::vector<std::string> calls;
    FrameLoop loop;
    EngineLog log;
    RecordingEngineLog lines{log};
    Scene scene{loop, &log, {1080, 1920}};
    Node& canvas = scene.CreateCanvas("Canvas");

    // A node with an image, placed by its top-left corner (x right, y down) and size.
    Node& Box(Node& parent, const std::string& name, float x, float y, float w, float h) {
        Node& n = parent.AddChild(name);
        n.rect.anchorMin = n.rect.anchorMax = {0, 1};
        n.rect.pivot = {0, 1};
        n.rect.anchoredPosition = {x, -y};
        n.rect.sizeDelta = {w, h};
        n.AddComponent<Image>();
        return n;
    }
    Button& ButtonBox(Node& parent, const std::string& name, float x, float y, float w, float h,
                      int* clicks) {
        Node& n = Box(parent, name, x, y, w, h);
        auto& b = n.AddComponent<Button>();
        conns.push_back(b.onClick.Add([clicks] { ++*clicks; }));
        return b;
    }
    void Tap(float x, float y) {
        scene.Events().PointerDown({x, y});
        scene.Events().PointerUp({x, y});
    }
    std::vector<Subscription> conns;
};

}  // namespace kestro::engine::testing
