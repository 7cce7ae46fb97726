#pragma once
// A request to the highlight overlay: the objects lifted above its dimming fader, the callback of the
// next click on the fader, and the lit holes cut into it. Tutorials and live events raise one through
// HighlightObjectEvent; UI_Highlighter applies it.
//
//   onHighlight.Invoke({&rollButton}, [&] { NextStep(); }, true, 0.7f, false, true);
//   HighlightData data; data.objectsToHighlight = {&card};
//   data.AddMasks({std::make_shared<HighlightMaskDataCircle>(center, 120.f)});
//   onHighlight.Invoke(data);
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "foundation/Events.h"

namespace kestro {

// A lit hole, placed at a world position.
struct HighlightMaskDataBase {
    engine::Vec2 position;
    explicit HighlightMaskDataBase(engine::Vec2 p = {}) : position(p) {}
    virtual ~HighlightMaskDataBase() = default;
    // Its extent in world units.
    virtual engine::Vec2 Size() const = 0;
    virtual bool IsCircle() const { return false; }
};

struct HighlightMaskDataRect : HighlightMaskDataBase {
    float width = 0, height = 0;
    HighlightMaskDataRect(engine::Vec2 p, float w, float h) : HighlightMaskDataBase(p), width(w), height(h) {}
    engine::Vec2 Size() const override { return {width, height}; }
};

struct HighlightMaskDataCircle : HighlightMaskDataBase {
    float radius = 0;
    HighlightMaskDataCircle(engine::Vec2 p, float r) : HighlightMaskDataBase(p), radius(r) {}
    engine::Vec2 Size() const override { return {2 * radius, 2 * radius}; }
    bool IsCircle() const override { return true; }
};

struct HighlightData {
    std::vector<engine::Node*> objectsToHighlight;
    std::function<void()> onFaderClicked;
    // Lifted objects also take touches above the fader.
    bool addGraphicRaycaster = false;
    // None: the overlay's own opacity.
    std::optional<float> opacity;
    bool instant = false;
    // The fader takes touches: it blocks what is under it and reports clicks.
    bool addGraphicRaycasterFader = false;
    // Clear what is lit first and light this on the next frame.
    bool overrideOldHighlight = false;
    std::vector<std::shared_ptr<const HighlightMaskDataBase>> highlightMasks;

    HighlightData& AddMasks(std::vector<std::shared_ptr<const HighlightMaskDataBase>> masks) {
        for (auto& m : masks)
            if (m) highlightMasks.push_back(std::move(m));
        return *this;
    }
};

class HighlightObjectEvent : public GenericEvent<HighlightData> {
  public:
    using GenericEvent<HighlightData>::Invoke;
    // A request that adds to what is lit, without holes.
    void Invoke(std::vector<engine::Node*> objects, std::function<void()> onFaderClicked,
                bool addGraphicRaycaster, std::optional<float> opacity, bool instant,
                bool addGraphicRaycasterFader) {
        HighlightData data;
        data.objectsToHighlight = std::move(objects);
        data.onFaderClicked = std::move(onFaderClicked);
        data.addGraphicRaycaster = addGraphicRaycaster;
        data.opacity = opacity;
        data.instant = instant;
        data.addGraphicRaycasterFader = addGraphicRaycasterFader;
        Invoke(data);
    }
};

}  // namespace kestro
