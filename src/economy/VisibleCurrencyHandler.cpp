#include "economy/VisibleCurrencyHandler.h"

#include <memory>

namespace kestro {

void VisibleCurrencyHandler::SetCurrencyVisible(KestroResource& currency) {
    if (visibleCurrency == &currency) return;
    visibleCurrency = &currency;
    onVisibleCurrencyChanged.Raise(std::function<void()>());
}

void VisibleCurrencyHandler::SetCurrencyVisible(KestroResource& currency, std::function<void()> onComplete) {
    if (visibleCurrency == &currency) {
        if (onComplete) onComplete();
        return;
    }
    visibleCurrency = &currency;
    if (onVisibleCurrencyChanged.Size() == 0) {
        // No bar on screen to slide: nothing to wait for.
        if (onComplete) onComplete();
        return;
    }
    // Every bar listening slides and runs the action when done; the first to finish runs it, once.
    auto pending = std::make_shared<std::function<void()>>(std::move(onComplete));
    onVisibleCurrencyChanged.Raise(std::function<void()>([pending] {
        if (!*pending) return;
        auto run = std::move(*pending);
        *pending = nullptr;
        run();
    }));
}

}  // namespace kestro
