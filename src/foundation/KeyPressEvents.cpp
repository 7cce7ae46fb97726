/*
 * Polls the scene's input on each update and invokes the non-null events whose keys just went
 * down.
 */
#include "foundation/KeyPressEvents.h"

#include "engine/scene/Scene.h"
#include "foundation/Events.h"

namespace kestro {

void KeyPressEvents::Update() {
    auto* scene = GetScene();
    if (!scene) return;
    for (auto& [key, event] : _keys)
        if (event && scene->Input().GetKeyDown(key)) event->Invoke();
}

}  // namespace kestro
