#pragma once
// The home arrival triggers of the timed offers (cascading offer, coupon, daily offer). The offers
// themselves are not in the game yet: each trigger opens nothing and lets the arrival chain go on.
// When an offer arrives, its trigger asks the home gate before opening and registers the view once shown.
#include <string>

#include "engine/Task.h"
#include "engine/scene/Node.h"
#include "foundation/AwaitableTriggers.h"
#include "shell/HomeViewsController.h"

namespace kestro {

class UI_OfferHomeTrigger : public engine::Component, public IAwaitableTrigger, public IHomeScreenAwaitableView {
  public:
    std::string _uniqueViewIdentifier;
    const std::string& UniqueViewIdentifier() const override { return _uniqueViewIdentifier; }
    void SetupViewUniqueIdentifier(std::string uniqueIdentifier) override {
        _uniqueViewIdentifier = std::move(uniqueIdentifier);
    }
    // True lets the chain go on; false ends it for this home visit.
    engine::Task<bool> CheckTrigger() override;
    bool WantsUpdate() const override { return false; }
};

// Answers true once its popup has closed.
class UI_CascadingOfferPopupTrigger : public UI_OfferHomeTrigger {};
// Answers false after playing its coupon animation, true otherwise.
class UI_CouponPopupTrigger : public UI_OfferHomeTrigger {};
// Answers true once its popup has closed.
class UI_DailyOfferTrigger : public UI_OfferHomeTrigger {};

}  // namespace kestro
