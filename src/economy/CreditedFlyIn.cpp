#include "economy/CreditedFlyIn.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "economy/CurrencyGrant.h"
#include "economy/Resource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "foundation/PlayCurrencyAnimationEvent.h"

namespace kestro {

void CreditedFlyIn::Run() {
    if (!grant || !currency) return;
    Resource& money = *currency;
    ResourcesCollectionHandler* shown = display;
    const int before = money.Value();
    // The bar keeps the old number until the flight counts it up.
    if (shown) shown->SetAnimationInProgress(money, true);
    grant->Credit({{&money, amount}}, source, writeRecord);
    const int credited = money.Value() - before;
    auto progress = [shown, &money, before, credited](float p) {
        if (shown && shown->IsAnimationInProgress(money))
            shown->SetDisplayValue(money, before + int(std::nearbyint(std::clamp(p, 0.f, 1.f) * float(credited))));
    };
    // The flight may report completion more than once (skipped, then finished): land once.
    auto done = std::make_shared<bool>(false);
    auto complete = [shown, &money, done, landed = landed] {
        if (*done) return;
        *done = true;
        if (shown) shown->SetAnimationInProgress(money, false);
        if (landed) landed();
    };
    if (!flyIn || !flyIn->HasListeners()) {
        complete();
        return;
    }
    flyIn->Invoke(PlayCurrencyAnimationData{start, complete, progress, end, std::nullopt});
}

}  // namespace kestro
