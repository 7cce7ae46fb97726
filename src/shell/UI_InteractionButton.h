#pragma once
// A button that names its screen and interaction for the analytics' interaction event. Its click does
// nothing more than any button's: which clicks report an interaction is still to be decided.
#include <string>

#include "foundation/ButtonElement.h"
#include "foundation/Reference.h"

namespace kestro {

class AnalyticsEventsHandler;

class UI_InteractionButton : public ButtonElement {
  public:
    Optional<AnalyticsEventsHandler> _analyticsEventsHandler{"_analyticsEventsHandler"};
    std::string _screenName;
    std::string _interactionName;

    void OnButtonClick() override {}
};

}  // namespace kestro
