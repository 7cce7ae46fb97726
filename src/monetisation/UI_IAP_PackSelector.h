#pragma once
// Shows one pack view out of several, by pack code, and activates the child components of the one shown.
//
//   selector.ShowHidePacks("daily_offer_2");   // the others hide; an unknown code hides them all
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "foundation/Reference.h"

namespace kestro {

class UI_IAPPack;
class UIBehaviour_Component;

class UI_IAP_PackSelector : public engine::Component {
  public:
    std::vector<UI_IAPPack*> _packs;

    void ShowHidePacks(const std::string& packCode);
    UI_IAPPack* CurrentPack() const { return current_; }
    void SetCurrentPack(UI_IAPPack* pack) { current_ = pack; }
    bool WantsUpdate() const override { return false; }
    void OnDestroy() override;

  private:
    UI_IAPPack* current_ = nullptr;
    // Each with its lifetime: a child may be gone before the selector.
    std::vector<std::pair<UIBehaviour_Component*, std::weak_ptr<const void>>> _childrenComponents;
};

}  // namespace kestro
