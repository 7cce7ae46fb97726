/*
 * Registers the navigation system, its configuration and the empty popup state, links system and
 * popup to each other, and hands the system to the initializer, which must already be in the
 * registry.
 */
#include "foundation/UIContent.h"

#include "foundation/FoundationContent.h"
#include "foundation/Systems.h"

namespace kestro {

void CreateUIContent(AssetRegistry& registry) {
    engine::ContentScope contentScope(__FILE__);
    auto& ui = registry.Create<UISystem>(assets::UISystem);
    registry.Create<QuelloryGameConfig_UI>(UISystem::kConfigName);
    auto& empty = registry.Create<UIStatePopup>(assets::UIEmptyPopup);
    empty._system = &ui;
    ui._emptyPopup = &empty;
    registry.Get<QuelloryAutoInitializer>(assets::AutoInitializer).AddSystem(ui);
}

}  // namespace kestro
