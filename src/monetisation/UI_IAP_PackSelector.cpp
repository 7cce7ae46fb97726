/*
 * Hides all the pack views, then shows the first one whose pack has the requested code and records
 * it as current. The child components activated along the way are collected across selections, and
 * OnDestroy deactivates those still alive.
 */
#include "monetisation/UI_IAP_PackSelector.h"

#include "foundation/UIBehaviour_Component.h"
#include "monetisation/IAPSystem_Pack.h"
#include "monetisation/UI_IAPPack.h"

namespace kestro {

void UI_IAP_PackSelector::ShowHidePacks(const std::string& packCode) {
    for (UI_IAPPack* view : _packs)
        if (view) view->GetNode().SetActive(false);
    // A separate pass, because this loop returns at the first match and would leave later views
    // showing.
    for (UI_IAPPack* view : _packs) {
        if (!view || !view->pack || view->pack->Code() != packCode) continue;
        view->GetNode().SetActive(true);
        current_ = view;
        // A later selection leaves these as they are; only the selector's end deactivates them.
        for (UIBehaviour_Component* c :
             view->GetNode().GetComponentsInChildren<UIBehaviour_Component>(true)) {
            _childrenComponents.emplace_back(c, c->Life().Watch());
            c->Activated();
        }
        return;
    }
}

void UI_IAP_PackSelector::OnDestroy() {
    for (auto& [c, alive] : _childrenComponents)
        if (!alive.expired()) c->Deactivated();
    _childrenComponents.clear();
}

}  // namespace kestro
