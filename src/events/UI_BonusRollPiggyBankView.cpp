/*
 * Works only on the button's view updates: it compares the wanted state with the shown one and
 * scales the badge when they differ.
 */
#include "events/UI_BonusRollPiggyBankView.h"

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "events/PiggyBankSystem.h"
#include "match/ui/UI_BonusRollButton.h"

namespace kestro {

void UI_BonusRollPiggyBankView::Awake() {
    piggyBankElements->SetActive(false);
    sub_ = bonusRollButton->OnUpdateView.Add([this] { OnViewUpdated(); });
}

void UI_BonusRollPiggyBankView::OnDestroy() {
    sub_.Reset();
    if (tween_) tween_->Kill();
}

void UI_BonusRollPiggyBankView::OnViewUpdated() {
    const bool wanted = _system->NextTurnAddsDie();
    // Without this return, each update would restart the tween.
    if (wanted == isActive) return;
    isActive = wanted;
    // The old tween goes first, so that two tweens never pull the scale in opposite directions.
    if (tween_) tween_->Kill();
    tween_.reset();
    engine::Node& badge = *piggyBankElements;
    engine::Scene* scene = GetScene();
    if (wanted) {
        badge.SetActive(true);
        if (scene)
            tween_ = engine::TweenScale(scene->Tweens(), badge, 1.0f, scaleDuration);
        else
            badge.rect.localScale = {1, 1};
        return;
    }
    if (!scene) {
        badge.SetActive(false);
        return;
    }
    tween_ = engine::TweenScale(scene->Tweens(), badge, 0.0f, scaleDuration);
    engine::Node* node = &badge;
    // Switching the node off earlier would hide the shrinking.
    tween_->OnComplete([node] { node->SetActive(false); });
}

}  // namespace kestro
