#pragma once
// A guard that must stay fail-soft, on an optional reference or an outside service: it evaluates to the
// condition and, the first time the condition holds at that call site for that owner, logs a warning
// naming the function and the owner, so it never returns in silence.
//
//   if (KESTRO_FAIL_SOFT(!_output, *this)) return;            // in an asset
//   if (KESTRO_FAIL_SOFT(!_image || !_button, *this)) return; // in a component
#include "engine/scene/Node.h"
#include "foundation/Asset.h"

namespace kestro {

// Foundation's code reports on the Core channel, the game's on the Kestro channel.
bool FailSoft(bool failed, const Asset& owner, const char* function, const char* condition, const char* file,
              int line);
// A component reports on its scene's engine log.
bool FailSoft(bool failed, const engine::Component& owner, const char* function, const char* condition,
              const char* file, int line);

}  // namespace kestro

#define KESTRO_FAIL_SOFT(failed, owner) \
    ::kestro::FailSoft(static_cast<bool>(failed), (owner), __func__, #failed, __FILE__, __LINE__)
