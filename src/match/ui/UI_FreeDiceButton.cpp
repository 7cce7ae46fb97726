/*
 * Pays out dice for a watched ad and runs the popup that offers them. A raised request is stored
 * in the popup and opens its first active state; the button's tap shows the ad for that request,
 * and the reward is described to a credited fly-in together with its record and its landing step.
 * Landing goes back one step in the UI, and closing the popup hands the request's completion
 * callback to the next frame.
 */
#include "match/ui/UI_FreeDiceButton.h"

#include <algorithm>
#include <cmath>

#include "economy/CreditedFlyIn.h"
#include "economy/KestroResource.h"
#include "economy/VisibleCurrencyHandler.h"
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
    // Hidden, not destroyed: the node can still give the start position below and is shown again
    // after landing.
    GetNode().SetActive(false);
    KestroResource* dice = _diceResource;

    CreditedFlyIn award;
    award.grant = _currencyGrant;
    award.display = _resourcesCollectionHandler;
    award.currency = dice;
    award.amount = request.diceAmount;
    award.source = request.resourceSource;
    // The ad pack's window counts the watch in the same commit as the dice.
    award.writeRecord = [this, dice] {
        _freeDiceGranted->SetValue(_freeDiceGranted->Value() + 1);
        // The pay-out count above goes up in either case; the watch is added only while the ad
        // pack is active.
        if (!_adPackActive || !_adPackActive->Value() || !_adsWatched) return;
        auto list = _adsWatched->Value();
        const int64_t now = _localNow ? _localNow() : dice->Context().clock.UtcNowSeconds();
        list.push_back(DateTime{now});
        _adsWatched->SetValue(std::move(list));
    };
    // The home display is tried first and the first active one wins; if neither is active, the end
    // point stays unset.
    for (CurrencyButtonReference* ref : {_homeCurrencyButtonReference, _gameplayCurrencyButtonReference})
        if (ref && ref->objectReference && ref->objectReference->ActiveInHierarchy()) {
            const engine::Vec2 to = ref->objectReference->rect.WorldCenter();
            award.end = engine::Vec3(to.x, to.y);
            break;
        }
    const engine::Vec2 from = _dicePosition ? _dicePosition->rect.WorldCenter() : GetNode().rect.WorldCenter();
    award.flyIn = _onPlayCoinsAnimation;
    award.start = engine::Vec3(from.x, from.y);
    // Kept in a local, so the landing can release the hold without touching a button that may be
    // gone.
    ProcessesVariable* blocker = _globalInputBlocked;
    // The popup may be gone when the dice land (its scene torn down): the hold still ends.
    award.landed = [this, blocker, alive = Life().Watch()] {
        blocker->RemoveProcess(kProcessName, 1);
        if (alive.expired()) return;
        _uiSystem->OnBack();
        // A reference rather than a raw pointer, since the node is checked again when the timer
        // fires.
        engine::NodeRef self = &GetNode();
        loop_->CallAfter(
            0.25,
            [self] {
                if (engine::Node* n = self.Get()) n->SetActive(true);
            },
            &Life());
    };
    // Held before the fly-in starts: a fly-in that lands at once must find the hold to release.
    _globalInputBlocked->AddProcess(kProcessName, 1);
    award.Run();
    // Tracked once Run has returned, whether or not the dice have landed.
    if (dice->IsRegistered())
        dice->Context().facade.Execute(AttributionCommands::TrackEvent, std::string("free_dice_rewarded"));
}

// ---------------------------------------------------------------------------------------------------

void UI_FreeDicePopupBehaviour::OnEnable() {
    UIBehaviour::OnEnable();
    if (_blueTitleBgd) _blueTitleBgd->SetActive(_shopNewUIEnabled && _shopNewUIEnabled->Value());
    if (_onShowFreeDicePopup)
        showSub_ = _onShowFreeDicePopup->Subscribe([this](const FreeDicePopupData& r) { OnShowRequest(r); });
}

void UI_FreeDicePopupBehaviour::OnDisable() {
    showSub_.Reset();
    UIBehaviour::OnDisable();
}

void UI_FreeDicePopupBehaviour::OnShowRequest(const FreeDicePopupData& request) {
    // Stored before onRequestShown is raised, as its listeners redraw from PopupData, and before
    // the state opens.
    PopupData = request;
    if (KESTRO_FAIL_SOFT(activeStates.empty() || !activeStates.front(), *this)) {
        // Nothing can open: the raiser still hears that the offer is over.
        if (PopupData.onComplete) PopupData.onComplete();
        return;
    }
    onRequestShown.Raise();
    activeStates.front()->Activate();
}

void UI_FreeDicePopupBehaviour::ActivateContent() {
    UIBehaviour::ActivateContent();
    // The flag pairs each raise with one lowering: two activations in a row raise the bar once,
    // and the next deactivation lowers it once.
    if (_visibleCurrencyHandler && !lifted_) {
        _visibleCurrencyHandler->IncreaseLayerCurrency();
        lifted_ = true;
    }
}

void UI_FreeDicePopupBehaviour::DeactivateContent() {
    UIBehaviour::DeactivateContent();
    if (_visibleCurrencyHandler && lifted_) {
        _visibleCurrencyHandler->DecreaseLayerCurrency();
        lifted_ = false;
    }
    // Moved out and then cleared, because a moved-from std::function has an unspecified value; a
    // second deactivation then finds no callback to run again.
    std::function<void()> done = std::move(PopupData.onComplete);
    PopupData.onComplete = nullptr;
    // The raiser, when it waits, resumes a frame after the popup has gone.
    if (done) GetScene()->Loop().NextFrame(std::move(done));
}

}  // namespace kestro
