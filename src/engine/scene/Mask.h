#pragma once
// Clips the node's subtree to the node's rectangle (axis-aligned bounds in screen space), for drawing
// and for the raycast. showMaskGraphic off hides the mask node's own graphic but still clips.
#include "engine/scene/Node.h"

namespace kestro::engine {

class Mask : public ClonedComponent<Mask> {
  public:
    bool showMaskGraphic = true;
    bool WantsUpdate() const override { return false; }
};

}  // namespace kestro::engine
