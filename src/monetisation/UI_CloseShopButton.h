#pragma once
// The shop's close button: goes one screen back and, when the free-dice-on-close offer is on, offers
// free dice: at once when the screen reached is not the home screen, else on the next home arrival
// (through `_willShowFreeDicePopup`).
#include <functional>
#include <vector>

#include "foundation/ButtonElement.h"
#include "foundation/Variables.h"

namespace kestro {

class AdPackHandler;
class UIStateBase;
class UISystem;

class UI_CloseShopButton : public ButtonElement {
  public:
    Required<UISystem> _uiSystem{"_uiSystem"};
    Required<BoolVariable> _freeDiceOnCloseShopActive{"_freeDiceOnCloseShopActive"};
    // The ad pack is on (remote); with it off the offer does not depend on the ad window.
    Required<BoolVariable> _adPackActive{"_adPackActive"};
    Required<AdPackHandler> _adPackHandler{"_adPackHandler"};
    // The free-dice popup is due; read by the home arrival queue.
    Required<BoolVariable> _willShowFreeDicePopup{"_willShowFreeDicePopup"};
    Required<UIStateBase> _homeState{"_homeState"};
    // Screens on which the popup is not raised at once.
    std::vector<UIStateBase*> _excludedStates;
    // Raises the free-dice popup ("close_shop", "free_dice", one die, not special); wired by the
    // composition root to the free-dice popup's request event.
    std::function<void()> _showFreeDicePopup;

    void OnButtonClick() override;
};

}  // namespace kestro
