#include "foundation/SafeAreaContent.h"

#include "engine/Reference.h"
#include "foundation/FoundationContent.h"
#include "foundation/SafeAreaSystem.h"
#include "foundation/Systems.h"

namespace kestro {

void CreateSafeAreaContent(AssetRegistry& registry, engine::Scene& screen) {
    engine::ContentScope contentScope(__FILE__);
    auto& system = registry.Create<SafeAreaSystem>(assets::SafeAreaSystem);
    system._screen = &screen;
    registry.Get<QuelloryAutoInitializer>(assets::AutoInitializer).AddSystem(system);
}

}  // namespace kestro
