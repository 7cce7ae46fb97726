/*
 * Walks the layout list at start, leaving each screen in the version the switch picks. Initialize
 * records the nodes of the existing screens, then Place handles one entry and schedules the next
 * for a later frame. Ok is reported only after the last entry.
 */
#include "foundation/UILayoutSystem.h"

#include "foundation/ConfigurableVariables.h"
#include "foundation/GameContext.h"
#include "foundation/UIBehaviour.h"

namespace kestro {

void UILayoutSystem::Initialize() {
    QuellorySystem::Initialize();
    if (!_isNewLayoutActive) {
        MarkInitialized();
        return;
    }
    screens_.clear();
    for (UIBehaviour* screen : _scene->Root().GetComponentsInChildren<UIBehaviour>(true))
        screens_.emplace_back(&screen->GetNode());
    Context().loop.NextFrame([this] { Place(0); }, &Life());
}

void UILayoutSystem::Place(size_t index) {
    if (index >= _layouts.size()) {
        MarkInitialized(SystemInitializationStatus::Ok);
        return;
    }
    const UILayout& layout = _layouts[index];
    const engine::Node* wanted = _newUIEnabled->Value() ? layout.newLayout : layout.oldLayout;
    const engine::Node* other = wanted == layout.newLayout ? layout.oldLayout : layout.newLayout;
    auto next = [this, index] { Context().loop.NextFrame([this, index] { Place(index + 1); }, &Life()); };
    // With no template for the wanted version the entry is skipped, and a screen in the other
    // version stays.
    if (!wanted) {
        next();
        return;
    }
    // Screens are recognised by node name alone, so a template and its screen must share it.
    engine::Node* existing = nullptr;
    for (const engine::NodeRef& ref : screens_) {
        engine::Node* node = ref.Get();
        if (node && (node->name == wanted->name || (other && node->name == other->name))) {
            existing = node;
            break;
        }
    }
    engine::Scene& scene = *_scene;
    if (!existing) {
        scene.Instantiate(*wanted, &scene.Root());
        next();
    } else if (existing->name != wanted->name) {
        scene.Destroy(*existing);
        // Removal in frame n, the copy in n + 1, the next entry in n + 2.
        Context().loop.NextFrame(
            [this, wanted, next] {
                _scene->Instantiate(*wanted, &_scene->Root());
                next();
            },
            &Life());
    } else {
        next();
    }
}

}  // namespace kestro
