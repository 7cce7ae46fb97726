#pragma once
// A layout of the match screen (the one-player or the two-player board) that a mode shows or hides;
// the screen registers the layout's root node. Nothing happens while none is registered.
#include "foundation/ObjectReference.h"

namespace kestro {

namespace engine {
class Node;
}

class LayoutContainerReference : public ObjectReference<engine::Node*> {
  public:
    void SetActive(bool active);
};

// Shows the one-player layout and hides the two-player one, or the other way round.
void ShowLayouts(LayoutContainerReference* solo, LayoutContainerReference* opponent, bool showSolo);

}  // namespace kestro
