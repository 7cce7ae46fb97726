#pragma once
// Raises an event asset when its key goes down (developer shortcuts, the desktop's keys).
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/scene/Node.h"

namespace kestro {

class SimpleEvent;

class KeyPressEvents : public engine::Component {
  public:
    std::vector<std::pair<engine::Key, SimpleEvent*>> _keys;
    void Update() override;
};

}  // namespace kestro
