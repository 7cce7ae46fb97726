/*
 * Wraps a currency reward's callbacks in a play request, raising the bar's layer before sending it
 * and lowering it in the completion.
 */
#include "economy/UI_RewardCurrencyCollection.h"

#include "economy/VisibleCurrencyHandler.h"

namespace kestro {

void UI_RewardCurrencyCollection::OnCollected(engine::Vec2 startPosition,
                                              std::function<void()> onRewardCollected,
                                              std::function<void(float)> onProgressChanged) {
    // With no listener nobody would run the completion, leaving the layer raised and the caller
    // waiting.
    if (!_onPlayAnimation->HasListeners()) {
        UI_RewardCollectionBase::OnCollected(startPosition, std::move(onRewardCollected),
                                             std::move(onProgressChanged));
        return;
    }
    if (_visibleCurrencyHandler) _visibleCurrencyHandler->IncreaseLayerCurrency();
    PlayCurrencyAnimationData request;
    request.startPosition = {startPosition.x, startPosition.y, 0};
    request.onProgressChanged = onProgressChanged;
    request.onComplete = [this, onRewardCollected = std::move(onRewardCollected), onProgressChanged] {
        if (_visibleCurrencyHandler) _visibleCurrencyHandler->DecreaseLayerCurrency();
        if (onRewardCollected) onRewardCollected();
        // A skipped flight may end before its last landing, so the final progress is reported
        // here.
        if (onProgressChanged) onProgressChanged(1.0f);
    };
    _onPlayAnimation->Invoke(request);
}

}  // namespace kestro
