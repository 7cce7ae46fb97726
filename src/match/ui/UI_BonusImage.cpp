/*
 * Grows a badge to full size when a bonus arrives on its player's turn and snaps it back to zero
 * at a match start, listening only while enabled.
 */
#include "match/ui/UI_BonusImage.h"

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"

namespace kestro {

void UI_BonusImage::OnEnable() {
    bonusSub_ = _onBonusReceived->Subscribe([this](int column) { OnBonusReceived(column); });
    startSub_ = _onStartGame->Subscribe([this] { ResetImage(); });
}

void UI_BonusImage::OnDisable() {
    bonusSub_.Reset();
    startSub_.Reset();
}

void UI_BonusImage::OnBonusReceived(int) {
    if (_currentPlayer->Value() != _playerIndex) return;
    if (engine::Scene* scene = GetScene())
        engine::TweenScale(scene->Tweens(), GetNode(), 1.0f, _scaleDuration);
}

void UI_BonusImage::ResetImage() {
    // A scale tween still running would otherwise overwrite the zero set next.
    if (engine::Scene* scene = GetScene()) scene->Tweens().KillTarget(&GetNode());
    GetNode().rect.SetUniformScale(0);
}

}  // namespace kestro
