#pragma once
// The top bar's slide between currencies: the shown container moves out, the one of the newly visible
// currency moves in, then the caller's completion action runs. A newer change kills a running slide;
// the killed slide's action still runs (at once), so nothing waiting on it hangs. The layer change lets
// the bar draw above the open popups while rewards fly into it.
#include <functional>
#include <utility>
#include <vector>

#include "engine/Tween.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "foundation/Reference.h"
#include "foundation/Subscription.h"

namespace kestro {

class KestroResource;
class VisibleCurrencyHandler;

class UI_VisibleCurrencyAnimation : public engine::Component {
  public:
    Required<VisibleCurrencyHandler> _visibleCurrencyHandler{"_visibleCurrencyHandler"};
    Required<engine::Canvas> _canvas{"_canvas"};
    float _moveDuration = 0.2f;
    std::vector<std::pair<KestroResource*, engine::Node*>> currenciesContainers;
    engine::Node* activeContainer = nullptr;
    engine::Vec2 _activePos{0, 0};
    engine::Vec2 _inactivePos{0, 0};
    engine::SequencePtr _sequence;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    void OnVisibleCurrencyChanged(std::function<void()> onComplete);
    void OnCurrencyLayerChanged(bool aboveLayers);
    bool IsSliding() const { return _sequence && _sequence->IsActive(); }

  private:
    engine::Node* ContainerOf(const KestroResource* currency) const;
    // Kills the running slide and runs its action.
    void EndSlide();
    void Snap(engine::Node* container);

    std::function<void()> pendingComplete_;
    SubscriptionBag subs_;
};

}  // namespace kestro
