#pragma once
// A score-card row's category label as a button: a tap opens the row's tooltip, except while the
// match blocks input or a tutorial runs (the tutorial opens the tooltip itself).
#include "dice/CombinationTypeTransformEvent.h"
#include "foundation/ButtonElement.h"
#include "foundation/Variables.h"

namespace kestro {

class UI_BoardTooltipButton : public ButtonElement {
  public:
    Required<CombinationTypeTransformEvent> _onTooltipShow{"_onTooltipShow"};
    Required<IntVariable> _inputBlocked{"_inputBlocked"};
    Required<BoolVariable> _isTutorialActive{"_isTutorialActive"};
    DiceCombinationType _diceCombination = DiceCombinationType::Aces;

    DiceCombinationType GetDiceCombinationType() const { return _diceCombination; }
    void OnButtonClick() override;
};

}  // namespace kestro
