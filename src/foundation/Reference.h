#pragma once
// The game's names for the engine's declared references (engine/Reference.h): asset and component
// fields write `Required<IntVariable> _coins{"_coins"};` or `Optional<...>`.
#include "engine/Reference.h"

namespace kestro {

using engine::Optional;
using engine::Required;

}  // namespace kestro
