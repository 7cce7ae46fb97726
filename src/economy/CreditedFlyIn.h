#pragma once
// A currency award that is credited before it is shown: the balance is raised by the amount and the
// grant's record written in one store commit (CurrencyGrant), then the fly-in plays and only the bar's
// number counts up from the old balance. A kill at any moment keeps the award and its record together.
//
//   CreditedFlyIn award{&grant, &display, &dice, 5, "free_dice", [&] { record.SetValue(record.Value() + 1); }};
//   award.flyIn = &onPlayDiceAnimation;
//   award.start = buttonCenter;
//   award.landed = [alive] { ...close the popup... };
//   award.Run();
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Math.h"

namespace kestro {

class CurrencyGrant;
class PlayCurrencyAnimationEvent;
class Resource;
class ResourcesCollectionHandler;

struct CreditedFlyIn {
    CurrencyGrant* grant = nullptr;
    ResourcesCollectionHandler* display = nullptr;  // none: the bar shows the new balance at once
    Resource* currency = nullptr;
    int amount = 0;
    std::string source;
    std::function<void()> writeRecord;  // runs inside the grant's commit
    PlayCurrencyAnimationEvent* flyIn = nullptr;  // none, or no one listening: lands at once
    engine::Vec3 start;
    std::optional<engine::Vec3> end;  // none: the currency's own display
    std::function<void()> landed;  // after the last count-up step; may outlive the caller's node

    void Run();
};

}  // namespace kestro
