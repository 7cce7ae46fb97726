#pragma once
// An input-block process during which a currency fly-in may still offer the skip control, and where it
// puts the control.
#include <string>

#include "engine/scene/Math.h"

namespace kestro {

struct SkippableProcessData {
    std::string ProcessName;
    engine::Vec2 SkipButtonOffset{0, 0};
};

}  // namespace kestro
