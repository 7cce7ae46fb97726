/*
 * Opens the out-of-dice popup on its event, logs its steps and runs its ring of lights. The buy
 * button adds its own report to the base class's purchase handling and goes back once the
 * animation is over. The lights run in a loop: Pass lights a group and sets a timer, whose
 * callback puts all of them out and calls Pass again, until OnDisable stops it.
 */
#include "monetisation/UI_OutOfDicePopup.h"

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/Analytics.h"
#include "foundation/GameContext.h"
#include "foundation/UISystem.h"

namespace kestro {

void UI_OutOfDicePopup::OnEnable() {
    UIBehaviour::OnEnable();
    if (_onOpenOufOfDicePopup) openSub_ = _onOpenOufOfDicePopup->Subscribe([this] { OnOpenPopup(); });
}

void UI_OutOfDicePopup::OnDisable() {
    openSub_.Reset();
    UIBehaviour::OnDisable();
}

void UI_OutOfDicePopup::OnOpenPopup() {
    // Without a first state the event has no effect, and nothing is reported.
    if (activeStates.empty() || !activeStates.front()) return;
    activeStates.front()->Activate();
    Report("pop-up shown");
}

void UI_OutOfDicePopup::OnClosed() {
    UIBehaviour::OnClosed();
    Report("pop-up closed");
}

void UI_OutOfDicePopup::Report(const char* action) {
    if (GameContext* ctx = Ctx())
        CustomAnalyticsShortcuts::LogEvent(ctx->facade, "out_of_rolls_popup", {{"action", action}});
}

void IAP_BuyButtonOutOfDice::PurchaseSucceeded(const PackGrant& grant) {
    IAP_BuyButtonBase::PurchaseSucceeded(grant);
    _popup->Report("exclusive_offer_purchased");
}

void IAP_BuyButtonOutOfDice::OnAnimationCompleted() {
    IAP_BuyButtonBase::OnAnimationCompleted();
    _uiSystem->OnBack();
}

// Example: `present` is {true, false, true} and two lights are wanted. A first draw of 2 picks
// light 2 and leaves {0, 1}; a second draw of 1 lands on the missing light 1, so the result is
// just {2}.
std::vector<size_t> UI_OutOfDiceLightsAnimation::PickLights(const std::vector<bool>& present, int simultaneous,
                                                             const std::function<int(int)>& below) {
    std::vector<size_t> candidates(present.size());
    for (size_t i = 0; i < candidates.size(); ++i) candidates[i] = i;
    std::vector<size_t> picked;
    for (int draw = 0; draw < simultaneous && !candidates.empty(); ++draw) {
        // `below(n)` has to answer 0 to n - 1, because the result is used as an index unchecked.
        const size_t at = size_t(below(int(candidates.size())));
        if (!present[candidates[at]]) continue;
        picked.push_back(candidates[at]);
        // Removing the picked index keeps the picks distinct. With three lights present and five
        // wanted, the list runs empty after three picks and ends the loop.
        candidates.erase(candidates.begin() + ptrdiff_t(at));
    }
    return picked;
}

std::vector<engine::Image*> UI_OutOfDiceLightsAnimation::GetRandomLights() {
    std::vector<bool> present;
    for (engine::Image* light : _lights) present.push_back(light != nullptr);
    engine::Random* random = _random;
    std::vector<engine::Image*> out;
    for (size_t i : PickLights(present, _simultaneousLights, [random](int n) { return random ? random->Range(0, n) : 0; }))
        out.push_back(_lights[i]);
    return out;
}

void UI_OutOfDiceLightsAnimation::Awake() {
    AllOff();
}

void UI_OutOfDiceLightsAnimation::AllOff() {
    for (engine::Image* light : _lights) {
        if (!light) continue;
        // The alpha is cleared as well, so that the next fade starts from dark.
        light->color.a = 0;
        light->GetNode().SetActive(false);
    }
}

void UI_OutOfDiceLightsAnimation::OnEnable() {
    running_ = true;
    Pass();
}

void UI_OutOfDiceLightsAnimation::OnDisable() {
    // Pass checks this flag before it lights or schedules anything.
    running_ = false;
    if (engine::Scene* scene = GetScene()) scene->Loop().Cancel(next_);
    AllOff();
}

void UI_OutOfDiceLightsAnimation::Pass() {
    if (!running_) return;
    constexpr float kFadeIn = 0.3f;
    for (engine::Image* light : GetRandomLights()) {
        light->GetNode().SetActive(true);
        engine::TweenFade(GetScene()->Tweens(), *light, 1.0f, kFadeIn)->SetEase(engine::Ease::OutQuad);
    }
    // With the default duration this fires after 0.3 + 0.5 = 0.8 s, so the group stays fully lit
    // for half a second.
    next_ = GetScene()->Loop().CallAfter(
        double(kFadeIn + _lightOnDuration),
        [this] {
            // Out first, or the group that Pass has just switched on would go dark again.
            AllOff();
            Pass();
        },
        &Life());
}

}  // namespace kestro
