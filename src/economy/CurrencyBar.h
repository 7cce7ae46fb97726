#pragma once
// The top bar of the home and match screens: one currency at a time (dice or coins) with its icon and
// displayed value, sliding between them as the visible-currency handler says. Each icon is the fly-in's
// target for its currency while the bar is on screen.
//
//   CurrencyBar::Build(screenContent, registry);   // after CreateCurrencyDisplayContent
#include "engine/scene/Node.h"
#include "foundation/Asset.h"

namespace kestro {

struct CurrencyBar {
    // Null when the registry has no currency display (screens built alone, in tests).
    static engine::Node* Build(engine::Node& parent, AssetRegistry& registry);
};

}  // namespace kestro
