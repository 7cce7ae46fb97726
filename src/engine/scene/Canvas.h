#pragma once
// Canvas-level components.
//  Canvas: a node that starts a drawing layer. A root canvas (no canvas above it) is laid out against
//    the whole screen; a nested canvas with overrideSorting draws in its own layer, ordered by
//    sortingOrder among all layers (ties keep tree order). Disabling the component hides its subtree.
//  CanvasScaler: on a root canvas, sizes it so that its reference resolution fits the screen:
//    scale = exp(lerp(log(sw / rw), log(sh / rh), matchWidthOrHeight)); the canvas rect is
//    screen / scale in canvas units.
//  GraphicRaycaster: graphics whose nearest canvas has an enabled one take part in the raycast.
//  CanvasGroup: alpha multiplies everything below; interactable off makes controls below
//    non-interactable; blocksRaycasts off makes graphics below invisible to the raycast;
//    ignoreParentGroups stops the effect of groups further up.
#include <cmath>

#include "engine/scene/Node.h"

namespace kestro::engine {

class Canvas : public ClonedComponent<Canvas> {
  public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    // The layer a lifted canvas borrows from an overlay; carried, not drawn (one layer here).
    int sortingLayerID = 0;
    // Stands for a view the platform draws over the game (an ad): it takes input while the game's UI
    // input is switched off, as the real view would.
    bool platformOverlay = false;
    // Canvas scale factor last applied by layout (1 without a scaler).
    float ScaleFactor() const { return scaleFactor_; }
    bool IsRootCanvas() const;
    bool WantsUpdate() const override { return false; }
    // Layout's own.
    void SetScaleFactor(float f) { scaleFactor_ = f; }

  private:
    float scaleFactor_ = 1;
};

class CanvasScaler : public ClonedComponent<CanvasScaler> {
  public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0 = match width, 1 = match height
    float ScaleFactorFor(Vec2 screen) const {
        if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
            return 1;
        float lw = std::log2(screen.x / referenceResolution.x),
              lh = std::log2(screen.y / referenceResolution.y);
        return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
    }
    bool WantsUpdate() const override { return false; }
};

class GraphicRaycaster : public ClonedComponent<GraphicRaycaster> {
  public:
    bool WantsUpdate() const override { return false; }
};

class CanvasGroup : public ClonedComponent<CanvasGroup> {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    bool WantsUpdate() const override { return false; }
};

}  // namespace kestro::engine
