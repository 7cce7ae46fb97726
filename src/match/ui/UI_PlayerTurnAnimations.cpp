/*
 * Reacts to turn changes, committed scores and the end of match setup by moving, fading or filling
 * parts of the match screen. The opponent's tray keeps an open flag between its two handlers: a
 * turn change opens it and a committed score closes it later. The bottom bar maps the current
 * player to an alpha and a touch state. The name and photo views refill both on the setup event
 * and on activation, and do nothing unless the mode has more than one player.
 */
#include "match/ui/UI_PlayerTurnAnimations.h"

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/UIMethodExtensions.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"

namespace kestro {

// ---------------------------------------------------------------------------------------------------
// The opponent's tray

void UI_DiceOpponentContainerAnimation::OnEnable() {
    playerSub_ = _onCurrentPlayerChanged->Subscribe([this](const int& p) { OnPlayerChanged(p); });
    scoreSub_ = _onPlayScore->Subscribe([this](const DiceCombinationData& key) { OnPlayScore(key); });
}

void UI_DiceOpponentContainerAnimation::OnDisable() {
    playerSub_.Reset();
    scoreSub_.Reset();
}

bool UI_DiceOpponentContainerAnimation::InLocalMode() const {
    return _gameplayHandler->gameMode() == _gameModeLocalMultiplayer;
}

// The factor scales the tray's full height: with a height of 200, a factor of 0.5 gives 100.
// Opening runs 0 to 1 and closing 1 to 0. Without a scene there are no tweens, so the end height
// is set at once.
void UI_DiceOpponentContainerAnimation::TweenFactor(float from, float to, const engine::AnimationCurve& curve) {
    auto* scene = GetScene();
    engine::Node* tray = _containerRectTransform;
    const float height = _height;
    auto set = [tray, height](float factor) { tray->rect.sizeDelta.y = height * factor; };
    if (!scene) {
        set(to);
        return;
    }
    auto t = scene->Tweens().FromTo(from, to, _animationDuration, set);
    t->SetEase(curve);
    t->SetLink(*tray);
}

void UI_DiceOpponentContainerAnimation::OnPlayerChanged(int p) {
    // The open flag keeps a repeated event for the same player from replaying the opening from
    // height 0.
    if (InLocalMode() || p != _playerIndex || _isOpen) return;
    _isOpen = true;
    TweenFactor(0, 1, _openCurve);
}

void UI_DiceOpponentContainerAnimation::OnPlayScore(const DiceCombinationData&) {
    if (InLocalMode() || _currentPlayer->Value() != _playerIndex || !_isOpen) return;
    auto* scene = GetScene();
    if (!scene) return;
    // Closes once the opponent's dice have flown to its box.
    scene->Loop().CallAfter(
        double(_playScoreAnimationDuration->Value()) * 0.5,
        [this] {
            // Cleared only when the closing starts, so the tray still counts as open during the
            // delay.
            _isOpen = false;
            TweenFactor(1, 0, _closeCurve);
        },
        &Life());
}

// ---------------------------------------------------------------------------------------------------
// The bottom bar

void UI_BottomBarContentAnimation::OnEnable() {
    sub_ = _onPlayerChanged->Subscribe([this](const int& p) { OnPlayerChanged(p); });
}

void UI_BottomBarContentAnimation::OnDisable() {
    sub_.Reset();
}

void UI_BottomBarContentAnimation::OnPlayerChanged(int p) {
    // If either optional reference is unset, the mode counts as not shared and the bar follows
    // player 0 alone.
    const bool shared = _gameModeLocalMultiplayer && _gameplayHandler &&
                        _gameplayHandler->gameMode() == _gameModeLocalMultiplayer;
    const bool mine = p == 0 || shared;
    // A quick turn change can arrive during a fade; the old tween must stop or two would write the
    // same alpha.
    if (fade_) fade_->Kill();
    if (auto* scene = GetScene())
        fade_ = engine::TweenAlpha(scene->Tweens(), *_canvasGroup, mine ? 1.f : 0.f, _fadeDuration);
    else
        _canvasGroup->alpha = mine ? 1.f : 0.f;
    // Touches switch at once, without waiting for the fade to end.
    _pointerHitTester->SetEnabled(mine);
}

// ---------------------------------------------------------------------------------------------------
// The header's names and photos

namespace {
// False also when no mode is set, which lets Setup dereference the mode after this check.
bool HasOpponents(const GameplayHandler& hub) {
    const GameModeBase* mode = hub.gameMode();
    return mode && mode->PlayerScores.size() > 1;
}
}  // namespace

void UI_GameplayPlayerNameText::OnEnable() {
    sub_ = _onSetupComplete->Subscribe([this] { UpdateView(); });
}
void UI_GameplayPlayerNameText::OnDisable() {
    sub_.Reset();
}
void UI_GameplayPlayerNameText::Activated() {
    UIBehaviour_Component::Activated();
    UpdateView();
}
void UI_GameplayPlayerNameText::UpdateView() {
    if (!HasOpponents(*_gameplayHandler)) return;
    UIMethodExtensions::SetTextWithOneDot(*_text, _gameplayHandler->GetPlayerName(_playerIndex));
}

void UI_GameplayPlayerPhoto::OnEnable() {
    sub_ = _onSetupComplete->Subscribe([this] { Setup(); });
}
void UI_GameplayPlayerPhoto::OnDisable() {
    sub_.Reset();
}
void UI_GameplayPlayerPhoto::Activated() {
    UIBehaviour_Component::Activated();
    Setup();
}
void UI_GameplayPlayerPhoto::Setup() {
    if (!HasOpponents(*_gameplayHandler)) return;
    const auto& players = _gameplayHandler->gameMode()->PlayerScores;
    if (_playerIndex < 0 || size_t(_playerIndex) >= players.size()) return;
    const PlayerPhoto& photo = players[size_t(_playerIndex)].playerPhoto;
    // A player without a photo leaves the picture's current sprite in place.
    if (!photo) return;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "player_photo_" + std::to_string(_playerIndex);
    sprite->image = photo;
    // The sprite covers the whole photo: 256 by 256 pixels give the rect 0, 0, 256, 256.
    sprite->rect = {0, 0, float(photo->width), float(photo->height)};
    _rawImage->sprite = std::move(sprite);
}

}  // namespace kestro
