/*
 * Sorts the shop's lists by their order tables at Start and moves the view nodes to match. It also
 * raises the close event and puts the scroll content back to its origin on activation.
 */
#include "monetisation/UI_ShopBehaviour.h"

#include <algorithm>

#include "monetisation/IAPSystem_Pack.h"
#include "monetisation/ShopOffersOrder.h"
#include "monetisation/UI_IAPPack.h"

namespace kestro {

void UI_ShopBehaviour::Start() {
    UIBehaviour::Start();
    TryToSortOffers();
}

void UI_ShopBehaviour::TryToSortOffers() {
    if (sorted_) return;
    sorted_ = true;
    for (SortableShopOffers& entry : _sortableOfferEntries) {
        if (!entry._sorter || !entry._parent) continue;
        const ShopOffersOrder& order = entry._sorter->Value();
        // A missing view or pack gets key 0 and so ranks level with any code of order 0.
        auto key = [&order](UI_IAPPack* view) {
            return view && view->pack ? order.OrderOf(view->pack->Code()) : 0;
        };
        // Keys 2, 0, 0 for A, B, C give B, C, A: B stays ahead of C.
        std::stable_sort(entry._packs.begin(), entry._packs.end(),
                         [&key](UI_IAPPack* a, UI_IAPPack* b) { return key(a) < key(b); });
        ReorderOffersInstances(*entry._parent, entry._packs);
    }
}

void UI_ShopBehaviour::ReorderOffersInstances(engine::Node& parent,
                                              const std::vector<UI_IAPPack*>& sortedPacks) {
    for (UI_IAPPack* view : sortedPacks)
        if (view) view->GetNode().SetParent(parent);
    // Moving each view to the end in turn yields the list's order: children X, B, A with the
    // sorted list A, B become X, A, B.
    for (UI_IAPPack* view : sortedPacks)
        if (view) view->GetNode().SetAsLastSibling();
}

void UI_ShopBehaviour::OnClosed() {
    UIBehaviour::OnClosed();
    if (_onCloseShop) _onCloseShop->Invoke();
}

void UI_ShopScroll::Activated() {
    UIBehaviour_Component::Activated();
    _content->rect.anchoredPosition = {0, 0};
}

}  // namespace kestro
