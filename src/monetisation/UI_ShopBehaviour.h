#pragma once
// The shop screen: lists of pack views, each put once (when the screen is first created) in the order
// of its remote order table, and a close event others listen to.
#include <vector>

#include "foundation/Events.h"
#include "foundation/UIBehaviour.h"
#include "foundation/UIBehaviour_Component.h"

namespace kestro {

class ShopOffersOrder_Configurable;
class UI_IAPPack;

struct SortableShopOffers {
    ShopOffersOrder_Configurable* _sorter = nullptr;
    engine::Node* _parent = nullptr;
    std::vector<UI_IAPPack*> _packs;

    ShopOffersOrder_Configurable* Sorter() const { return _sorter; }
    engine::Node* Parent() const { return _parent; }
    const std::vector<UI_IAPPack*>& Packs() const { return _packs; }
};

class UI_ShopBehaviour : public UIBehaviour {
  public:
    std::vector<SortableShopOffers> _sortableOfferEntries;
    Optional<SimpleEvent> _onCloseShop{"_onCloseShop"};

    // Sorts each list by its table (ties keep their authored order) and re-attaches the views in that
    // order as the container's last children.
    void TryToSortOffers();
    static void ReorderOffersInstances(engine::Node& parent, const std::vector<UI_IAPPack*>& sortedPacks);
    void OnClosed() override;
    void Start() override;

  private:
    bool sorted_ = false;
};

// Back to the top whenever the shop opens.
class UI_ShopScroll : public UIBehaviour_Component {
  public:
    Required<engine::Node> _content{"_content"};
    void Activated() override;
};

}  // namespace kestro
