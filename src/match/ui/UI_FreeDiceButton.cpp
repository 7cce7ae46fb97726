#include "match/ui/UI_FreeDiceButton.h"

#include <algorithm>
#include <cmath>

#include "economy/KestroResource.h"
#include "engine/scene/Scene.h"
#include "foundation/AttributionCommands.h"
#include "foundation/FailSoft.h"
#include "foundation/GameContext.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/UISystem.h"
#include "monetisation/RewardedAdsHandler.h"

namespace kestro {

void UI_FreeDiceButton::Awake() {
    loop_ = &GetScene()->Loop();
    if (!_freeDicePopupBehaviour)
        _freeDicePopupBehaviour = GetNode().GetComponentInParent<UI_FreeDicePopupBehaviour>(true);
}

void UI_FreeDiceButton::OnButtonClick() {
    ButtonElement::OnButtonClick();
    if (KESTRO_FAIL_SOFT(!_freeDicePopupBehaviour, *this)) return;
    _rewardedAdsHandler->ShowRewardAd(_freeDicePopupBehaviour->PopupData.rewardedAdPlacement,
                                      [this] { Reward(); }, {}, {});
}

void UI_FreeDiceButton::Reward() {
    if (KESTRO_FAIL_SOFT(!_freeDicePopupBehaviour, *this)) return;
    const FreeDicePopupData request = _freeDicePopupBehaviour->PopupData;
    GetNode().SetActive(false);
    const int before = _diceResource->Value();

    PlayCurrencyAnimationData fly;
    for (CurrencyButtonReference* ref : {_homeCurrencyButtonReference, _gameplayCurrencyButtonReference})
        if (ref && ref->objectReference) {
            const engine::Vec2 to = ref->objectReference->rect.WorldCenter();
            fly.endPosition = engine::Vec3(to.x, to.y);
            break;
        }
    _diceResource->SendSourceEvent(before, request.diceAmount, request.resourceSource);
    const engine::Vec2 from = _dicePosition ? _dicePosition->rect.WorldCenter() : GetNode().rect.WorldCenter();
    fly.startPosition = engine::Vec3(from.x, from.y);
    KestroResource* dice = _diceResource;
    fly.onProgressChanged = [dice, before, amount = request.diceAmount](float p) {
        dice->SetValue(before + int(std::nearbyint(std::clamp(p, 0.f, 1.f) * float(amount))));
    };
    engine::NodeRef self = &GetNode();
    fly.onComplete = [this, dice, before, amount = request.diceAmount, self] {
        dice->SetValue(before + amount);
        _globalInputBlocked->RemoveProcess(kProcessName, 1);
        _uiSystem->OnBack();
        loop_->CallAfter(
            0.25,
            [self] {
                if (engine::Node* n = self.Get()) n->SetActive(true);
            },
            &Life());
    };
    // Held before the fly-in starts: a fly-in that lands at once must find the hold to release.
    _globalInputBlocked->AddProcess(kProcessName, 1);
    if (_onPlayCoinsAnimation)
        _onPlayCoinsAnimation->Invoke(fly);
    else
        fly.onComplete();

    if (_adPackActive && _adPackActive->Value() && _adsWatched) {
        auto list = _adsWatched->Value();
        const int64_t now = _localNow ? _localNow() : dice->Context().clock.UtcNowSeconds();
        list.push_back(DateTime{now});
        _adsWatched->SetValue(std::move(list));
        _adsWatched->ForceSerialize();
    }
    if (dice->IsRegistered())
        dice->Context().facade.Execute(AttributionCommands::TrackEvent, std::string("free_dice_rewarded"));
}

}  // namespace kestro
