#pragma once
// The guided first match's text panel: for each moment of a step (rolls made, every die to hold held)
// it shows the authored text, in the player's language, sliding the helper in and swapping the text
// containers. A change asked for while the match blocks input waits until the block ends; only the
// latest runs. A step without texts hides the panel and slides the helper out.
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"
#include "tutorial/TutorialCharacter.h"
#include "tutorial/TutorialSteps.h"
#include "tutorial/TutorialTextPanel.h"

namespace kestro {

class DiceRollSystem;
class LocalizationSystem;
class TutorialAnimationsController;
class TutorialSystem;
class TutorialsController;

class TutorialTextPanel_Kestro : public TutorialTextPanel {
  public:
    Required<TutorialSystem> _tutorialSystem{"_tutorialSystem"};
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<TutorialAnimationsController> _tutorialAnimationsController{"_tutorialAnimationsController"};
    Required<TutorialsController> _tutorialsController{"_tutorialsController"};
    Required<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    Required<SimpleEvent> _onDiceRoll{"_onDiceRoll"};
    Required<IntVariable> _inputBlocked{"_inputBlocked"};
    Required<StringVariable> _currentLanguage{"_currentLanguage"};
    // The mascot's events: the feature starts, each new text shows its next state, a hide hides it.
    Optional<StringEvent> _onStartFeatureTutorial{"_onStartFeatureTutorial"};
    Optional<ShowTutorialCharacterEvent> _onShowTutorialCharacter{"_onShowTutorialCharacter"};
    Optional<SimpleEvent> _onHideHelper{"_onHideHelper"};
    static constexpr const char* TutorialName = "tutorial_main_";
    std::map<int, std::map<TutorialMoment, std::string>> _tutorialStepText;

    void Initialize();
    void OnTutorialEnd();
    void CheckAnimation();
    void UpdateText();
    // The moment whose text shows: (step, roll, all held); (-1, -1, false) before the first.
    std::tuple<int, int, bool> LastStep() const { return _lastStep; }
    bool HasDeferredUpdate() const { return static_cast<bool>(_inputBlockedAction); }
    bool Shown() const { return helperShown_; }

    // Listens for the tutorial's start; called once its references are set (the match screen may still
    // be closed when the tutorial starts).
    void Bind();
    // Disabled mid-tutorial: as if it ended.
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Request();
    void Hide();
    std::tuple<int, int, bool> _lastStep{-1, -1, false};
    std::function<void()> _inputBlockedAction;
    bool _isInitialized = false;
    bool helperShown_ = false;
    Subscription initSub_;
    SubscriptionBag subs_;
};

}  // namespace kestro
