#include "events/SocialSystem.h"

#include <algorithm>

namespace kestro {

bool SocialSystem::IsSocialGameMode(const GameModeBase* mode) const {
    if (!config || !mode) return false;
    const auto& modes = config->SocialGameModes;
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

}  // namespace kestro
