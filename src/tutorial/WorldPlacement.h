#pragma once
// Placing a node by world position: the tutorial helper goes where its request says and the static
// mascot is shifted by a world offset, whatever the canvas scale between.
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace kestro {

// Moves `node` by `delta` world units (through its parent's transform).
inline void OffsetByWorld(engine::Node& node, engine::Vec2 delta) {
    engine::Node* parent = node.Parent();
    if (!parent) return;
    if (engine::Scene* scene = node.GetScene()) scene->UpdateLayout();
    bool ok = false;
    const engine::Affine2 inverse = parent->rect.World().Inverse(&ok);
    if (!ok) return;
    node.rect.anchoredPosition += inverse.Apply(delta) - inverse.Apply({0, 0});
}

// Moves `node` so that its pivot sits at the world point `world`.
inline void MoveToWorld(engine::Node& node, engine::Vec2 world) {
    if (engine::Scene* scene = node.GetScene()) scene->UpdateLayout();
    const engine::Rect& r = node.rect.LocalRect();
    const engine::Vec2 pivot =
        node.rect.World().Apply({r.x + r.width * node.rect.pivot.x, r.y + r.height * node.rect.pivot.y});
    OffsetByWorld(node, world - pivot);
}

}  // namespace kestro
