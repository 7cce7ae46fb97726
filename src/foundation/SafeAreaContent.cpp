#include "foundation/SafeAreaContent.h"

#include "engine/Reference.h"
#include "foundation/FoundationContent.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/SafeAreaSystem.h"
#include "foundation/UILayoutSystem.h"
#include "foundation/Systems.h"

namespace kestro {

void CreateSafeAreaContent(AssetRegistry& registry, engine::Scene& screen) {
    engine::ContentScope contentScope(__FILE__);
    auto& system = registry.Create<SafeAreaSystem>(assets::SafeAreaSystem);
    system._screen = &screen;
    registry.Get<QuelloryAutoInitializer>(assets::AutoInitializer).AddSystem(system);

    // No screen has two versions yet, so the layout system reports at once; a screen's versions join
    // `_layouts` when its newer look exists.
    auto& layouts = registry.Create<UILayoutSystem>(assets::UILayoutSystem);
    layouts._scene = &screen;
    layouts._newUIEnabled = &CreateRemoteVariable<BoolVariable_Configurable>(registry, assets::NewUIEnabled,
                                                                             "new_ui_enabled", false);
    registry.Get<QuelloryAutoInitializer>(assets::AutoInitializer).AddSystem(layouts);
}

}  // namespace kestro
