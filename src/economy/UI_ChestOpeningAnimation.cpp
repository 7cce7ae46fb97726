/*
 * Runs one chest request from the shake to the closing of the popup. Open stores the request and
 * starts the shake; its completion or OnSkip leads to Opened, which lays out the item views and
 * offers the buttons. OnCollect and OnDouble both end in Claim, which grants the lines, waits for
 * them to land and then goes back. The flags opening_ and collected_ decide which taps count, so
 * each step sets them before it starts anything that can finish later.
 */
#include "economy/UI_ChestOpeningAnimation.h"

#include "economy/Item.h"
#include "economy/UI_AnimatedRewardGranter.h"
#include "economy/UI_ResourceItem.h"
#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/FailSoft.h"
#include "foundation/GameContext.h"
#include "foundation/UIStateBase.h"
#include "foundation/UISystem.h"
#include "monetisation/RewardedAdsHandler.h"

namespace kestro {

void UI_ChestOpeningAnimation::OnEnable() {
    UIBehaviour::OnEnable();
    if (_onChestOpen) openSub_ = _onChestOpen->Subscribe([this](const ChestData& request) { Open(request); });
}

void UI_ChestOpeningAnimation::OnDisable() {
    openSub_.Reset();
    UIBehaviour::OnDisable();
}

// Resets everything the previous chest left behind before the new shake starts: the flags, the
// item views, the buttons and the pending Collect timer, which HideButtons cancels.
void UI_ChestOpeningAnimation::Open(const ChestData& request) {
    request_ = request;
    collected_ = false;
    closingReported_ = false;
    if (!activeStates.empty() && activeStates.front()) activeStates.front()->Activate();
    engine::Scene* scene = GetScene();
    if (KESTRO_FAIL_SOFT(!scene, *this)) return;
    for (UI_ResourceItem* view : views_) scene->Destroy(view->GetNode());
    views_.clear();
    HideButtons();
    opening_ = true;
    _chest->SetActive(true);
    _chest->rect.SetUniformScale(1);
    _chest->rect.rotation = 0;
    if (_skipButton) _skipButton->SetActive(SkipAnimationEnabled());
    // The old shake is killed first, so that two tweens never turn the chest at once.
    if (shake_) shake_->Kill();
    shake_ = engine::PunchRotation(scene->Tweens(), *_chest, 12.0f, _openDuration, 8, 0.5f);
    shake_->OnComplete([this] { Opened(); });
}

// Does nothing once the chest is open. Killing the shake can leave the chest at an angle, so the
// rotation is set back by hand.
void UI_ChestOpeningAnimation::OnSkip() {
    if (!opening_) return;
    if (shake_) shake_->Kill();
    if (_chest) _chest->rect.rotation = 0;
    Opened();
}

// Reached from both the shake's end and the skip; clearing opening_ first makes a second call
// return without building the views twice.
void UI_ChestOpeningAnimation::Opened() {
    if (!opening_) return;
    opening_ = false;
    shake_.reset();
    if (_skipButton) _skipButton->SetActive(false);
    if (_chest) _chest->SetActive(false);
    ShowItems();
    const bool canDouble = _items && request_.CanOfferDouble(*_items);
    if (_doubleButton) _doubleButton->SetActive(canDouble);
    engine::Scene* scene = GetScene();
    if (!scene) return;
    scene->Loop().Cancel(collectTimer_);
    // Double is offered at once, Collect only after the request's delay, with a negative delay
    // counted as zero. The timer is tied to this component's life and checks collected_ when it
    // fires, so Collect does not appear after a claim has begun.
    collectTimer_ = scene->Loop().CallAfter(
        std::max(0.0f, request_.showCollectDelay),
        [this] {
            collectTimer_ = {};
            if (!collected_ && _collectButton) _collectButton->SetActive(true);
        },
        &Life());
}

void UI_ChestOpeningAnimation::ShowItems() {
    const float step = 220;
    // Centres the row on the container: three items give left = -220 and positions -220, 0 and
    // 220; a single item sits at 0.
    const float left = -step * float(request_.items.size() - 1) / 2;
    engine::Scene* scene = GetScene();
    for (size_t i = 0; i < request_.items.size(); ++i) {
        UI_ResourceItem& view = UI_ResourceItem::Build(*_itemsContainer, "Item" + std::to_string(i), *_icons,
                                                       _localizationSystem, 150);
        view.Set(request_.items[i], *_items);
        view.GetNode().rect.anchoredPosition = {left + step * float(i), 0};
        if (scene) {
            // Each view grows from nothing, 0.08 s after the one before it, so the third starts at
            // 0.16 s and is full size at 0.46 s.
            view.GetNode().rect.SetUniformScale(0);
            engine::TweenScale(scene->Tweens(), view.GetNode(), 1.0f, 0.3f)
                ->SetDelay(0.08f * float(i))
                .SetEase(engine::Ease::OutBack);
        }
        views_.push_back(&view);
    }
}

void UI_ChestOpeningAnimation::HideButtons() {
    for (engine::Node* button : {_doubleButton.get(), _collectButton.get(), _skipButton.get()})
        if (button) button->SetActive(false);
    if (engine::Scene* scene = GetScene()) scene->Loop().Cancel(collectTimer_);
    collectTimer_ = {};
}

// Setting collected_ before Claim runs makes a second tap, or a tap on Double, pay nothing.
void UI_ChestOpeningAnimation::OnCollect() {
    if (collected_ || opening_) return;
    collected_ = true;
    HideButtons();
    scope_.Run(Claim(request_.items, false));
}

void UI_ChestOpeningAnimation::OnDouble() {
    if (collected_ || opening_ || !request_.CanOfferDouble(*_items)) return;
    // Taken before the ad is requested, so neither button can start a claim while the ad runs. The
    // other two outcomes go through again, which clears the flag.
    collected_ = true;
    if (KESTRO_FAIL_SOFT(!_rewardedAds, *this)) {
        collected_ = false;
        return;
    }
    auto alive = Life().Watch();
    auto again = [this, alive] {
        if (!alive.expired()) collected_ = false;
    };
    _rewardedAds->ShowRewardAd(
        request_.DoublePlacement(),
        [this, alive] {
            // The answer can come after this view is gone, so the watch is tested before any
            // member is touched. The views are rewritten with the doubled lines before the claim
            // pays those same lines.
            if (alive.expired()) return;
            HideButtons();
            std::vector<ItemEntry> doubled = request_.DoubledItems(*_items);
            for (size_t i = 0; i < views_.size() && i < doubled.size(); ++i)
                views_[i]->Set(doubled[i], *_items);
            scope_.Run(Claim(std::move(doubled), true));
        },
        again, again);
}

// Takes the lines by value because the coroutine is suspended while the granter animates, and the
// list has to live in its own frame until then.
engine::Task<void> UI_ChestOpeningAnimation::Claim(std::vector<ItemEntry> lines, bool doubled) {
    if (doubled && GetScene())
        for (UI_ResourceItem* view : views_)
            engine::PunchScale(GetScene()->Tweens(), view->GetNode(), {0.5f, 0.5f}, 0.5f);
    // Special items are owned at once; the currencies go through the granter's count-up.
    std::vector<ItemEntry> currencies;
    for (const ItemEntry& line : lines) {
        // A line whose item is not found gives a null cast and goes on with the currencies.
        auto* special = _items ? dynamic_cast<SpecialItem*>(line.GetItem(*_items)) : nullptr;
        if (special)
            special->Collect(line.id);
        else
            currencies.push_back(line);
    }
    if (_granter && _linesGranted)
        co_await _granter->GrantRewards(currencies, request_.source, *_linesGranted);
    // The claim callback runs only after the granter's task has completed, while the item views
    // still exist.
    if (request_.onRewardClaimed) request_.onRewardClaimed();
    for (UI_ResourceItem* view : views_)
        if (GetScene()) GetScene()->Destroy(view->GetNode());
    views_.clear();
    if (uiSystem) uiSystem->OnBack();
}

void UI_ChestOpeningAnimation::DeactivateContent() {
    UIBehaviour::DeactivateContent();
    if (closingReported_) return;
    // Set before the callback, since that callback may open the next chest, which clears the flag
    // for its own report. It runs from a local copy because Open replaces request_. The flag
    // starts out true, so closing a view that never had a request reports nothing.
    closingReported_ = true;
    if (auto done = request_.onAnimationComplete) done();
}

}  // namespace kestro
