/*
 * Turns value changes of a logical die into motion of its picture. A change goes to Roll, which
 * shows or pulses the die in one sequence and spins it in a second, parallel one; a value that is
 * merely set goes to OnDiceValueSet, which places the die at once. Both first stop a running spin
 * and give back its unit of the shared input-block counter. The holder lookup must be filled by
 * the setter's Awake before a die can find its resting place there.
 */
#include "match/ui/DiceController.h"

#include <algorithm>
#include <cmath>

#include "dice/DiceBehavior.h"
#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "match/GameplayHandler.h"

namespace kestro {

// A missing table, player or die gives null, and callers then fall back to the parent's present
// position.
engine::Node* DiceHolderReference::HolderOf(int playerIndex, const DiceBehavior* die) const {
    if (!playersDice) return nullptr;
    auto player = playersDice->find(playerIndex);
    if (player == playersDice->end()) return nullptr;
    auto it = player->second.find(die);
    return it == player->second.end() ? nullptr : it->second;
}

void DiceHolderReferenceSetter::Awake() {
    auto& map = _diceHolderReference->playersDice;
    // The sets share one table, so the first setter to wake creates it and later ones add their
    // own player entry.
    if (!map) map = std::make_unique<std::map<int, std::map<const DiceBehavior*, engine::Node*>>>();
    auto& inner = (*map)[playerIndex];
    // Drops holders left by an earlier board. The nodes are not owned here, so old pointers must
    // not stay.
    inner.clear();
    for (size_t i = 0; i < _diceBehaviors.size() && i < _diceHolders.size(); ++i)
        inner[_diceBehaviors[i]] = _diceHolders[i];
}

bool DiceFaceSprites::SetAtlas(std::shared_ptr<const engine::ImageData> atlas) {
    constexpr int kCells = int(std::tuple_size_v<decltype(faces)>);
    if (!atlas || atlas->width < kCells || atlas->height < 1) return false;
    // Backends cache pictures by address and version: a new picture may reuse a freed one's address,
    // so every change gets a version never used before.
    static uint64_t versions = 0;
    // Whole pixels per cell: a strip 705 wide gives cells of 100, and the last 5 columns are
    // unused.
    const float cell = float(atlas->width / kCells);
    ++versions;
    for (int f = 0; f < kCells; ++f) {
        auto& sprite = faces[size_t(f)];
        if (!sprite) sprite = std::make_shared<engine::Sprite>();
        sprite->image = atlas;
        sprite->rect = {f * cell, 0, cell, float(atlas->height)};
        sprite->version = versions;
    }
    atlas_ = std::move(atlas);
    return true;
}

// ---------------------------------------------------------------------------------------------------

engine::TweenManager& DiceController::Tweens() const {
    // The die must be in a scene when this is called.
    return GetScene()->Tweens();
}

void DiceController::Awake() {
    _parent = GetNode().Parent();
    ShowFace(0);
}

void DiceController::OnEnable() {
    subs_.Clear();
    if (_diceBehavior) {
        subs_ += _diceBehavior->OnDiceValueChanged.Add([this](const int& v) { Roll(v); });
        subs_ += _diceBehavior->OnDiceValueSet.Add([this](const int& v) { OnDiceValueSet(v); });
    }
    if (_onGameplayQuit) subs_ += _onGameplayQuit->Subscribe([this] { Hide(); });
}

void DiceController::OnDisable() {
    subs_.Clear();
    // A die switched off mid-spin must not leave the match locked.
    if (_rollTween && _rollTween->IsActive()) _rollTween->Kill(false);
    _rollTween.reset();
    isRolling = false;
    ReleaseBlock();
}

bool DiceController::IsLocalMode() const {
    return _gameplayHandler && _gameModeLocalMultiplayer &&
           _gameplayHandler->gameMode() == _gameModeLocalMultiplayer;
}

// In local multiplayer set 0 shows the dice for both players and other sets stay still. Otherwise
// the set of the player on turn responds.
bool DiceController::Accepts() const {
    if (IsLocalMode()) return _playerIndex == 0;
    return _currentPlayerVariable->Value() == _playerIndex;
}

// A face without an entry rests at zero rotation.
engine::Vec3 DiceController::RestRotation(int value) const {
    auto it = rotations.find(value);
    return it == rotations.end() ? engine::Vec3{} : it->second;
}

float DiceController::Speed() const {
    // A zero or negative speed would never finish the spin.
    float speed = _rollDuration ? float(_rollDuration->Value()) : 0.f;
    return speed > 0 ? speed : 720.f;
}

// The clamp protects the array index; shownFace_ keeps the value as passed.
void DiceController::ShowFace(int face) {
    shownFace_ = face;
    if (auto* image = _mesh->GetComponent<engine::Image>())
        image->sprite = _faceSprites->faces[size_t(std::clamp(face, 0, 6))];
}

void DiceController::SetEuler(engine::Vec3 euler) {
    euler_ = euler;
    // A flat die: the spin about x and y turns the picture in the plane and flips through the faces.
    _mesh->rect.rotation = euler.z + (euler.x + euler.y) * 0.25f;
    if (isRolling) {
        int turned = int((std::fabs(euler.x) + std::fabs(euler.y)) / 90.f);
        // One face per 90 degrees turned, always within 1 to 6. With target 3 and angles 180 and
        // -180, turned is 4 and (3 + 4) % 6 + 1 shows face 2.
        ShowFace((targetFace_ + turned) % 6 + 1);
    }
}

// The flag makes repeated calls harmless: a die takes back no more than the one unit it added.
// Other spinning dice keep their own units, so input opens when the last one is done.
void DiceController::ReleaseBlock() {
    if (!holdsBlock_) return;
    holdsBlock_ = false;
    _inputBlocked->SetValue(_inputBlocked->Value() - 1);
}

// Switches off the mesh rather than this node, so the die stays subscribed and hears the next
// roll.
void DiceController::Hide() {
    _mesh->SetActive(false);
    _inactive = true;
}

void DiceController::Roll(int value) {
    const bool local = IsLocalMode();
    if (!Accepts()) return;
    if (value == 0) {
        Hide();
        return;
    }
    auto& tweens = Tweens();
    // An opponent's roll neither blocks input nor pulses.
    const bool blocks = _playerIndex == 0 || local;

    // An earlier spin of this die stops where it is; its unit of the block goes with it, so the new
    // spin's unit is the only one left.
    if (_rollTween && _rollTween->IsActive()) _rollTween->Kill(false);
    _rollTween.reset();
    ReleaseBlock();
    if (blocks && _inputBlocked) {
        _inputBlocked->SetValue(_inputBlocked->Value() + 1);
        holdsBlock_ = true;
    }

    // Kept apart from the spin sequence so that both run at the same time.
    auto appear = tweens.CreateSequence();
    appear->SetLink(GetNode());
    if (_inactive) {
        // The reappearing die grows from nothing (the start scale applied to the zero vector).
        GetNode().rect.localScale = {0, 0};
        engine::Node* holder =
            _diceHolderReference ? _diceHolderReference->HolderOf(_playerIndex, _diceBehavior) : nullptr;
        // The resting position is read before the parent is moved. With the default offset, a die
        // resting at y = 0 starts at 160 and slides back to 0 while it grows.
        engine::Vec2 p = holder ? holder->rect.anchoredPosition
                                : (_parent ? _parent->rect.anchoredPosition : engine::Vec2{});
        if (_parent) _parent->rect.anchoredPosition = p + engine::Vec2{0, _startAnimationYOffset};
        _mesh->SetActive(true);
        _inactive = false;
        appear->Append(engine::TweenScale(tweens, GetNode(), 1.0f, _startMoveDuration));
        if (_parent) appear->Join(engine::TweenAnchorPos(tweens, *_parent, p, _startMoveDuration));
    } else if (blocks) {
        auto pulse = engine::TweenScale(tweens, GetNode(), _rotateScale, _startMoveDuration);
        // Four yoyo legs go 1, 1.15, 1, 1.15, 1, so a die at scale 1 ends there; an odd count
        // would leave it enlarged.
        pulse->SetEase(engine::Ease::Linear).SetLoops(4, engine::LoopType::Yoyo);
        appear->Append(pulse);
    }

    const int bitX = _random ? _random->Range(0, 2) : 0;
    const int bitY = _random ? _random->Range(0, 2) : 1;
    isRolling = true;
    targetFace_ = value;

    // Taken after the old spin was stopped, so it includes any angles that the kill callback set.
    const engine::Vec3 start = euler_;
    const engine::Vec3 spinTo{bitX == 1 ? -360.f : 360.f, bitY == 1 ? -360.f : 360.f, 0.f};
    const engine::Vec3 rest = RestRotation(value);
    // The axis with the longest way sets the duration, and the others finish with it. From zero to
    // 360 at 720 degrees per second takes half a second.
    auto distance = [](engine::Vec3 a, engine::Vec3 b) {
        return std::max({std::fabs(b.x - a.x), std::fabs(b.y - a.y), std::fabs(b.z - a.z)});
    };
    const float speed = Speed();
    auto getter = [this] { return euler_; };
    auto setter = [this](engine::Vec3 e) { SetEuler(e); };
    auto spin = tweens.To<engine::Vec3>(getter, setter, spinTo, distance(start, spinTo) / speed);
    spin->SetEase(engine::Ease::Linear);
    // Measured from spinTo, not from the present angles, because this leg starts where the spin
    // ends.
    auto settle = tweens.To<engine::Vec3>(getter, setter, rest, distance(spinTo, rest) / speed);
    settle->SetEase(engine::Ease::Linear);

    auto roll = tweens.CreateSequence();
    roll->Append(spin).Append(settle);
    roll->SetLink(GetNode());
    // Used for comparison only and not dereferenced, so a late callback of a replaced spin is
    // recognised and ignored.
    auto* raw = roll.get();
    auto snap = [this, value, raw] {
        // Only the spin that is still this die's own may touch it.
        if (_rollTween.get() != raw) return;
        // Must come before SetEuler, which would otherwise pick a spinning face. ShowFace then
        // replaces the last face of the spin with the rolled one.
        isRolling = false;
        SetEuler(RestRotation(value));
        ShowFace(value);
    };
    roll->OnComplete([this, snap] {
        snap();
        ReleaseBlock();
    });
    // A kill settles the die but leaves the block alone; whoever kills the spin calls
    // ReleaseBlock.
    roll->OnKill(snap);
    _rollTween = roll;
}

// Unlike Roll, a 0 is ignored here and does not hide the die.
void DiceController::OnDiceValueSet(int value) {
    if (value == 0 || !Accepts()) return;
    if (_rollTween && _rollTween->IsActive()) _rollTween->Kill(false);
    _rollTween.reset();
    ReleaseBlock();
    _mesh->SetActive(true);
    _inactive = false;
    engine::Node* holder =
        _diceHolderReference ? _diceHolderReference->HolderOf(_playerIndex, _diceBehavior) : nullptr;
    // Without a holder the parent stays where it is.
    if (_parent && holder) _parent->rect.anchoredPosition = holder->rect.anchoredPosition;
    GetNode().rect.localScale = {1, 1};
    isRolling = false;
    SetEuler(RestRotation(value));
    ShowFace(value);
}

}  // namespace kestro
