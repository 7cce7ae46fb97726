#pragma once
// The piggy-bank popup: its pieces draw when it opens; its closing, however it closes, raises
// `_onPiggyBankPopupClosed`, which the full-bank steps of home and the results screen wait for.
#include "foundation/Events.h"
#include "foundation/UIBehaviour.h"

namespace kestro {

class UI_PiggyBankPopup : public UIBehaviour {
  public:
    Required<SimpleEvent> _onPiggyBankPopupClosed{"_onPiggyBankPopupClosed"};
    void OnClosed() override;
};

}  // namespace kestro
