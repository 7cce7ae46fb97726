#pragma once
// The debug menu's forced dice, as far as the roll engine asks for them. The debug menu implements
// both and hands them to the roll engine when it is created; on devices without it the engine holds
// neither and no roll is forced.
#include <array>

namespace kestro {

// The forced-dice toggle.
class IDebugMenuOverrideDiceToggle {
  public:
    virtual ~IDebugMenuOverrideDiceToggle() = default;
    virtual bool IsTrue() const = 0;
};

// The debug roll button's five die selectors.
class IDebugMenuRollButton {
  public:
    virtual ~IDebugMenuRollButton() = default;
    // The selector faces in die order (0 for a selector showing a blank die).
    virtual std::array<int, 5> GetDice() const = 0;
};

}  // namespace kestro
