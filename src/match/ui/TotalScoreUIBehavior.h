#pragma once
// A player's totals on the match screen: the total score label and the upper-section counter with its
// fill bar toward the bonus threshold ("42/63").
#include "engine/Tween.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"

namespace kestro {

class GameplayHandler;

class TotalScoreUIBehavior : public engine::Component {
  public:
    int PlayerIndex = 0;
    Required<SimpleEvent> _onScoreChanged{"_onScoreChanged"};
    Required<SimpleEvent> _onGameSetupComplete{"_onGameSetupComplete"};
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<engine::Text> _scoreText{"_scoreText"};
    // Raised after a saved match was restored: the label follows the restored card.
    Required<SimpleEvent> _onScoresRestored{"_onScoresRestored"};

    virtual void OnGameSetupComplete();
    virtual void OnScoreChanged();
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    SubscriptionBag subs_;
};

class UI_SectionScore : public engine::Component {
  public:
    Required<SimpleEvent> _onScoreChanged{"_onScoreChanged"};
    Required<SimpleEvent> _onGameSetupComplete{"_onGameSetupComplete"};
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<engine::Text> _scoreText{"_scoreText"};
    Required<engine::Image> _scoreSectionFill{"_scoreSectionFill"};
    int _combinationIndex = 0;
    float _fillDuration = 0.3f;
    int _playerIndex = 0;
    Required<SimpleEvent> _onScoresRestored{"_onScoresRestored"};

    void OnGameSetupComplete();
    void OnScoreChanged();
    // The bar's target: the section's share of the threshold, unclamped; a threshold of 0 or less is
    // reached by any score, so the bar shows full.
    static float FillTarget(int section, int threshold);
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    SubscriptionBag subs_;
    engine::TweenPtr fill_;
};

}  // namespace kestro
