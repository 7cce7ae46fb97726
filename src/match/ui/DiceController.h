#pragma once
// The dice view: each player's dice set on the board follows the five logical dice.
//
//   DiceHolderReference      which holder (resting place) each die of each player's set sits on
//   DiceHolderReferenceSetter  fills that lookup for one set when it is created
//   DiceController           one die of a set: appears, spins and settles on its holder when rolled
//
// Node layout of one die: holder and the die's parent are siblings under the tray (the holder's anchored
// position is where the parent rests); the controller sits on the die node under the parent, the mesh
// (the picture with the pips) below it. While a local player's die spins the match's input-block counter
// is raised by one.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class DiceBehavior;
class GameModeBase;
class GameplayHandler;

class DiceHolderReference : public Asset {
  public:
    // Player index -> die -> holder node.
    std::unique_ptr<std::map<int, std::map<const DiceBehavior*, engine::Node*>>> playersDice;
    engine::Node* HolderOf(int playerIndex, const DiceBehavior* die) const;
};

class DiceHolderReferenceSetter : public engine::Component {
  public:
    int playerIndex = 0;
    Required<DiceHolderReference> _diceHolderReference{"_diceHolderReference"};
    std::vector<DiceBehavior*> _diceBehaviors;
    std::vector<engine::Node*> _diceHolders;  // holder i belongs to die i
    void Awake() override;
    bool WantsUpdate() const override { return false; }
};

// The pictures of the six faces and the blank (index = face, 0 = blank). As the material of a dice set
// it takes a skin texture, a strip of seven cells (the blank, then faces 1 to 6): the sprites are kept
// and changed in place, so every die of the set shows the new skin at its next frame, and each holds
// its texture until the next one is set.
class DiceFaceSprites : public Asset {
  public:
    std::array<std::shared_ptr<engine::Sprite>, 7> faces;
    // False (and nothing changes) for a picture narrower than seven pixels.
    bool SetAtlas(std::shared_ptr<const engine::ImageData> atlas);
    const std::shared_ptr<const engine::ImageData>& Atlas() const { return atlas_; }

  private:
    std::shared_ptr<const engine::ImageData> atlas_;
};

class DiceController : public engine::Component {
  public:
    Required<DiceHolderReference> _diceHolderReference{"_diceHolderReference"};
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<GameModeBase> _gameModeLocalMultiplayer{"_gameModeLocalMultiplayer"};
    Required<IntVariable> _currentPlayerVariable{"_currentPlayerVariable"};
    Required<IntVariable> _rollDuration{"_rollDuration"};  // degrees per second
    Required<SimpleEvent> _onGameplayQuit{"_onGameplayQuit"};
    Required<DiceBehavior> _diceBehavior{"_diceBehavior"};
    Required<IntVariable> _inputBlocked{"_inputBlocked"};
    Required<engine::Node> _mesh{"_mesh"};
    int _playerIndex = 0;
    float _startScale = 0;
    float _rotateScale = 1.15f;
    float _startMoveDuration = 0.2f;
    float _startAnimationYOffset = 160;
    // Rest rotation (Euler degrees) that shows each face on top.
    std::map<int, engine::Vec3> rotations;
    bool isRolling = false;
    bool _inactive = true;
    engine::TweenPtr _rollTween;
    engine::Node* _parent = nullptr;
    // How the die is drawn: the face pictures and the random bits of the spin direction.
    Required<DiceFaceSprites> _faceSprites{"_faceSprites"};
    Required<engine::Random> _random{"_random"};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    void Roll(int value);
    void OnDiceValueSet(int value);
    void Hide();

    // The shown face (the rolled one once at rest) and the die's local Euler angles.
    int ShownFace() const { return shownFace_; }
    engine::Vec3 LocalEuler() const { return euler_; }
    // Whether this die currently holds one unit of the input-block counter.
    bool HoldsInputBlock() const { return holdsBlock_; }

  private:
    bool IsLocalMode() const;
    bool Accepts() const;
    engine::Vec3 RestRotation(int value) const;
    float Speed() const;
    void SetEuler(engine::Vec3 euler);
    void ShowFace(int face);
    void ReleaseBlock();
    engine::TweenManager& Tweens() const;

    engine::Vec3 euler_{};
    int shownFace_ = 0;
    int targetFace_ = 0;
    bool holdsBlock_ = false;
    SubscriptionBag subs_;
};

}  // namespace kestro
