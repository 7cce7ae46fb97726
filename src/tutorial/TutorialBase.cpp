/*
 * Rolls an unscripted die; Range excludes its upper bound, 7.
 */
#include "tutorial/TutorialBase.h"

#include "foundation/GameContext.h"

namespace kestro {

int TutorialBase::GetDiceValue(DiceBehavior&) {
    return Context().random.Range(1, 7);
}

}  // namespace kestro
