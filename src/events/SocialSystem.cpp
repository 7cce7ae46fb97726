/*
 * A mode counts only when it is non-null and config is set.
 */
#include "events/SocialSystem.h"

#include "match/GameModeBase.h"

namespace kestro {

bool SocialSystem::IsSocialGameMode(const GameModeBase* mode) const {
    return config && mode && mode->IsSocialMode();
}

}  // namespace kestro
