#pragma once
// Creates the UI framework's assets: the navigation system with its configuration and the "no popup"
// state, started by the systems initializer. Screens are built with AddScreen.
//
//   CreateUIContent(registry);                                   // after CreateFoundationContent
//   auto& ui = registry.Get<UISystem>(assets::UISystem);
//   UIBehaviour& shop = AddScreen<UIBehaviour>(canvas, "Shop", ui, {&shopState}, &fade);
//   ... build the screen's children under shop.GetNode() ...
//   shop.GetNode().SetActive(true);
#include <string>
#include <vector>

#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "foundation/Asset.h"
#include "foundation/TransitionBase.h"
#include "foundation/UIBehaviour.h"
#include "foundation/UISystem.h"

namespace kestro {

namespace assets {
inline constexpr const char* UISystem = "UISystem";
inline constexpr const char* UIEmptyPopup = "UIState_EmptyPopup";
}  // namespace assets

void CreateUIContent(AssetRegistry& registry);

// A screen or popup node under `parent`, left inactive so that the caller can finish it: a stretched
// node with its own canvas (switched off while closed) and raycaster, a behaviour of type B listening
// to `states`, and a stretched child "Content".
template <class B = UIBehaviour>
B& AddScreen(engine::Node& parent, std::string name, UISystem& ui, std::vector<UIStateBase*> states,
             TransitionBase* transition) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.SetActive(false);
    node.rect.Stretch();
    node.AddComponent<engine::Canvas>();
    node.AddComponent<engine::GraphicRaycaster>();
    B& behaviour = node.AddComponent<B>();
    behaviour.uiSystem = &ui;
    behaviour.activeStates = std::move(states);
    behaviour.SetTransition(transition);
    engine::Node& content = node.AddChild("Content");
    content.rect.Stretch();
    behaviour.content = &content;
    return behaviour;
}

}  // namespace kestro
