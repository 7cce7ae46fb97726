#pragma once
// The pieces of the match screen that follow whose turn it is: the opponent's dice tray that opens
// during its turn and closes after its score lands, the local player's bottom bar that fades out (and
// takes no touches) while another player plays, and the header's names and photos.
#include "engine/Tween.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/UIBehaviour_Component.h"
#include "foundation/Variables.h"
#include "match/MatchEvents.h"

namespace kestro {

class GameModeBase;
class GameplayHandler;

class UI_DiceOpponentContainerAnimation : public engine::Component {
  public:
    Required<GameModeBase> _gameModeLocalMultiplayer{"_gameModeLocalMultiplayer"};
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<IntEvent> _onCurrentPlayerChanged{"_onCurrentPlayerChanged"};
    Required<DiceCombinationEvent> _onPlayScore{"_onPlayScore"};
    Required<IntVariable> _currentPlayer{"_currentPlayer"};
    Required<engine::Node> _containerRectTransform{"_containerRectTransform"};
    Required<FloatVariable> _playScoreAnimationDuration{"_playScoreAnimationDuration"};
    engine::AnimationCurve _openCurve = engine::AnimationCurve::EaseInOut();
    engine::AnimationCurve _closeCurve = engine::AnimationCurve::EaseInOut();
    int _playerIndex = 1;
    float _height = 200;
    float _animationDuration = 0.3f;
    bool _isOpen = false;

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }
    void OnPlayerChanged(int player);
    void OnPlayScore(const DiceCombinationData& key);

  private:
    bool InLocalMode() const;
    void TweenFactor(float from, float to, const engine::AnimationCurve& curve);
    Subscription playerSub_, scoreSub_;
};

class UI_BottomBarContentAnimation : public engine::Component {
  public:
    Required<IntEvent> _onPlayerChanged{"_onPlayerChanged"};
    Required<engine::CanvasGroup> _canvasGroup{"_canvasGroup"};
    // The bar's touch receiver.
    Required<engine::GraphicRaycaster> _pointerHitTester{"_pointerHitTester"};
    float _fadeDuration = 0.2f;
    // In the local two-player mode both players use this bar, so it stays (none: it fades in every mode).
    Optional<GameModeBase> _gameModeLocalMultiplayer{"_gameModeLocalMultiplayer"};
    Optional<GameplayHandler> _gameplayHandler{"_gameplayHandler"};

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }
    void OnPlayerChanged(int player);

  private:
    engine::TweenPtr fade_;
    Subscription sub_;
};

// A header label with a player's name, in the modes with more than one player.
class UI_GameplayPlayerNameText : public UIBehaviour_Component {
  public:
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<SimpleEvent> _onSetupComplete{"_onSetupComplete"};
    Required<engine::Text> _text{"_text"};
    int _playerIndex = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Activated() override;
    void UpdateView();

  private:
    Subscription sub_;
};

// A header picture with a player's photo, in the modes with more than one player.
class UI_GameplayPlayerPhoto : public UIBehaviour_Component {
  public:
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<SimpleEvent> _onSetupComplete{"_onSetupComplete"};
    Required<engine::Image> _rawImage{"_rawImage"};
    int _playerIndex = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Activated() override;
    void Setup();

  private:
    Subscription sub_;
};

}  // namespace kestro
