#pragma once
// Raises a few canvases to listed sorting orders while something is open over them (a shop opened from
// a popup) and gives each its own order back afterwards.
#include <utility>
#include <vector>

#include "engine/scene/Canvas.h"

namespace kestro {

class CanvasLayerOverride {
  public:
    std::vector<std::pair<engine::Canvas*, int>> canvases;
    std::vector<std::pair<engine::Canvas*, int>> _cachedOrderLayers;

    void Activate() {
        _cachedOrderLayers.clear();
        for (auto& [canvas, order] : canvases)
            if (canvas) _cachedOrderLayers.emplace_back(canvas, canvas->sortingOrder);
        for (auto& [canvas, order] : canvases)
            if (canvas) canvas->sortingOrder = order;
    }
    void Deactivate() {
        for (auto& [canvas, order] : _cachedOrderLayers) canvas->sortingOrder = order;
    }
};

}  // namespace kestro
