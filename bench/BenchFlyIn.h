#pragma once
// Dice flying into the bar of a booted game, as a grant starts them: the balance credited at once, the
// bar held at the old value and counted up as the dice land.
#include <cmath>

#include "economy/EconomyContent.h"
#include "economy/KestroResource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/UI_CurrencyCollectAnimation.h"
#include "engine/scene/Scene.h"
#include "foundation/Asset.h"
#include "foundation/PlayCurrencyAnimationEvent.h"

namespace kestro::bench {

struct DiceFlyIn {
    KestroResource& dice;
    ResourcesCollectionHandler& display;
    PlayCurrencyAnimationEvent& request;
    UI_CurrencyCollectAnimation* fly;
    int64_t flights = 0, landings = 0;

    DiceFlyIn(AssetRegistry& registry, engine::Scene& scene)
        : dice(registry.Get<KestroResource>(economy_assets::Dice)),
          display(registry.Get<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler)),
          request(registry.Get<PlayCurrencyAnimationEvent>(economy_assets::OnPlayDiceAnimation)),
          fly(scene.FindByPath("FlyInCanvas/DiceFlyIn")->GetComponent<UI_CurrencyCollectAnimation>()) {}

    bool Flying() const { return fly->_isPlaying; }
    void Start(int amount, engine::Vec3 from) {
        const int before = dice.Value();
        display.SetAnimationInProgress(dice, true);
        dice.Award(amount, "bench");
        PlayCurrencyAnimationData r;
        r.startPosition = from;
        r.delay = 0.f;
        r.onProgressChanged = [this, before, amount](float p) {
            ++landings;
            display.SetDisplayValue(dice, before + int(std::lround(p * amount)));
        };
        r.onComplete = [this] { display.SetAnimationInProgress(dice, false); };
        request.Invoke(r);
        ++flights;
    }
};

}  // namespace kestro::bench
