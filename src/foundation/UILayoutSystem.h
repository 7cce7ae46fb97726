#pragma once
// Picks each screen's version at start: with the new layouts active, every listed screen exists in the
// version the remote new-UI switch asks for (the new one when on, the old one when off); a screen in the
// other version is replaced by a copy of the wanted template, one frame after its removal. With the new
// layouts inactive it reports at once.
//
//   layouts._isNewLayoutActive = true;
//   layouts._layouts.push_back({&oldShop, &newShop});   // templates, under a switched-off holder
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/Reference.h"
#include "foundation/Systems.h"

namespace kestro {

class BoolVariable_Configurable;

// One screen in its two versions.
struct UILayout {
    const engine::Node* oldLayout = nullptr;
    const engine::Node* newLayout = nullptr;
};

class UILayoutSystem : public QuellorySystem {
  public:
    bool _isNewLayoutActive = false;
    Required<BoolVariable_Configurable> _newUIEnabled{"_newUIEnabled"};
    // Where the screens live; a copy of a template goes under its root.
    Required<engine::Scene> _scene{"_scene"};
    std::vector<UILayout> _layouts;

    void Initialize() override;

  private:
    void Place(size_t index);
    std::vector<engine::NodeRef> screens_;
};

}  // namespace kestro
