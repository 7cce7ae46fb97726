#pragma once
// The in-game loading indicator: a dimmed layer with a turning mark, shown from `_onShow` to `_onHide`
// (while the store answers a purchase). It takes every touch below it while shown.
#include "engine/scene/Node.h"
#include "foundation/Events.h"
#include "foundation/Reference.h"
#include "foundation/Subscription.h"

namespace kestro {

class UI_IngameLoading : public engine::Component {
  public:
    Required<SimpleEvent> _onShow{"_onShow"};
    Required<SimpleEvent> _onHide{"_onHide"};
    Required<engine::Node> _view{"_view"};
    Optional<engine::Node> _spinner{"_spinner"};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    Subscription showSub_, hideSub_;
};

}  // namespace kestro
