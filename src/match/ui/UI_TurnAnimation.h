#pragma once
// The header's turn indicator: on a change of the current player the bar shrinks, slides to that
// player's side (player 1's place mirrors player 0's), cross-fades its look, grows back, and the
// header's texts, photos and names show who is playing.
#include <vector>

#include "engine/Tween.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"

namespace kestro {

class UI_TurnAnimation : public engine::Component {
  public:
    Required<IntEvent> _onCurrentPlayerChanged{"_onCurrentPlayerChanged"};
    Required<engine::Node> _turnImageRectTransform{"_turnImageRectTransform"};
    Required<engine::Image> _turnImage1{"_turnImage1"};
    Required<engine::Image> _turnImage2{"_turnImage2"};
    std::vector<engine::Text*> _textsPlayer1, _textsPlayer2;
    Optional<engine::Node> _photoPlayer1{"_photoPlayer1"}, _photoPlayer2{"_photoPlayer2"};
    Optional<engine::Node> _namePlayer1{"_namePlayer1"}, _namePlayer2{"_namePlayer2"};
    float _moveDuration = 0.4f;
    float _firstShrinkDuration = 0.1f;
    float _firstShrinkWidth = 200.f;
    engine::Vec2 _movingImageScale{1.0f, 0.8f};
    float _movingImageFadeAmount = 0.6f;
    float _movingImageScaleDuration = 0.1f;
    float _animationSpeed = 1.f;
    engine::Color _activeColorText = engine::Color::White();
    engine::Color _inactiveColorText{1, 1, 1, 0.5f};
    float _photoActiveAnchorPosY = 0, _photoInactiveAnchorPosY = -10;
    float _nameActiveAnchorPosY = 0, _nameInactiveAnchorPosY = -10;
    engine::Vec3 _startLocalPosition, _startSizeDelta;
    int _currentPlayer = 0;

    // Records the bar's authored place and size. On waking, not at Start: a component that takes no
    // updates is never started by the scene.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }
    void OnPlayerChanged(int player);
    const engine::SequencePtr& Sequence() const { return sequence_; }

  private:
    engine::SequencePtr sequence_;
    Subscription sub_;
};

}  // namespace kestro
