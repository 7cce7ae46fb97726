#pragma once
// The small scene pieces around the guided first match: the skip button and its handler, the shadow
// panels that darken what does not matter at a moment, and the buttons kept disabled while a tutorial
// runs.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/ButtonElement.h"
#include "foundation/Events.h"
#include "foundation/SafeAreaBehaviour.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"
#include "tutorial/TutorialSteps.h"

namespace kestro {

class DiceRollSystem;
class TutorialAnimationsController;
class TutorialConfiguration_Configurable;
class TutorialSystem;

// Skips the tutorial, unless the match blocks input (a roll or a score animation).
class UI_TutorialSkipButton : public ButtonElement {
  public:
    Required<IntVariable> _inputBlocked{"_inputBlocked"};
    Required<TutorialSystem> _tutorialSystem{"_tutorialSystem"};
    void OnButtonClick() override;
};

// With the skip switch on, the skip button shows for the whole tutorial, usable from step 1 on.
class UI_TutorialSkipButtonHandler : public engine::Component {
  public:
    Required<TutorialSystem> _tutorialSystem{"_tutorialSystem"};
    Required<BoolVariable> _skippableTutorial{"_skippableTutorial"};
    Required<engine::Button> _button{"_button"};
    Required<engine::Text> _buttonText{"_buttonText"};
    engine::Color _buttonTextColorActive = engine::Color::White();
    engine::Color _buttonTextColorInactive{1, 1, 1, 0.35f};

    void TutorialInitialized();
    void CurrentStepChanged();
    void TutorialEnd();
    // Listens to the tutorial; called once its references are set.
    void Bind();
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    SubscriptionBag subs_;
};

// Shades the panels each moment of a step names: alpha 0.5 when shaded, else 0. At step 4 the shading
// on screen stays unless the remote switch asks for it.
class UI_TutorialShadowPanels : public engine::Component {
  public:
    Required<TutorialSystem> _tutorialSystem{"_tutorialSystem"};
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<TutorialAnimationsController> _tutorialAnimationsController{"_tutorialAnimationsController"};
    Required<SimpleEvent> _onDiceRoll{"_onDiceRoll"};
    Required<TutorialConfiguration_Configurable> _tutorialConfiguration{"_tutorialConfiguration"};
    std::map<int, std::map<TutorialMoment, std::vector<std::pair<std::string, bool>>>> _tutorialStepPanels;
    std::map<std::string, engine::Image*> panels;

    static constexpr int kBonusStep = 4;
    void CheckPanels();
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    SubscriptionBag subs_;
};

// The panel shown as the tutorial starts; its own fade ends by destroying it.
class UI_TutorialFadeInPanel : public engine::Component {
  public:
    Required<TutorialSystem> _tutorialSystem{"_tutorialSystem"};
    Required<engine::Node> _panel{"_panel"};
    float _showFor = 1.6f;
    float _fadeDuration = 0.4f;

    // Hides the panel and listens for the tutorial's start; called once its references are set.
    void Bind();
    void TutorialInitialized();
    void DestroyPanel();
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    Subscription sub_;
};

// Makes room for the skip button under the match screen: the screen is fitted to the safe area, and
// from the tutorial's start until the match finishes, with the skip switch on, its bottom edge is
// raised by `_skipButtonOffset`.
class UI_TutorialSafeAreaBehaviour : public SafeAreaBehaviourKestro {
  public:
    Required<TutorialSystem> _tutorialSystem{"_tutorialSystem"};
    Required<BoolVariable> _skippableTutorial{"_skippableTutorial"};
    Required<SimpleEvent> _onGameplayFinishedSystems{"_onGameplayFinishedSystems"};
    float _skipButtonOffset = 110;  // canvas units
    bool _applySkipButtonOffset = false;

    void ApplyOffsets() override;
    void TutorialInitialized();
    void OnGameplayFinished();
    // The tutorial's two events first, then the safe area's own.
    void OnEnable() override;
    void OnDisable() override;

  private:
    SubscriptionBag subs_;
};

// A button that takes taps only while no tutorial runs.
class UI_TutorialButtonDeactivator : public engine::Component {
  public:
    Required<BoolVariable> _isTutorialActive{"_isTutorialActive"};
    Required<engine::Button> _button{"_button"};
    void OnTutorialStateChanged();
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    Subscription sub_;
};

}  // namespace kestro
