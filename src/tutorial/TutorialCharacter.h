#pragma once
// The mascot that accompanies the tutorials: a round character with a tail, a nose with whiskers, eyes
// and eyebrows, in a pose with a prop and an idle loop per pose. What it shows at each moment is
// authored: a table of states keyed by a state id, a feature tutorial id followed by its step counter
// ("tutorial_main_1", "tutorial_main_2", ...). Tutorials drive it only through events:
//
//   onStartFeature.Invoke("tutorial_main_");   // the feature's steps count from 1
//   onShowCharacter.Invoke(std::nullopt);      // the state of the feature's next step
//   onShowCharacter.Invoke("tutorial_main_3"); // that state, without counting
//   onHide.Invoke();
//
// Three presentations show a state: the main character beside the tutorial texts, the static one (a
// second character in its own container, shifted per state, with an optional banner) and an in-game
// character that a screen places itself (TutorialInGameCharacterController, picked by its state id).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/HighlightData.h"
#include "foundation/Subscription.h"
#include "foundation/UIBehaviour_Component.h"
#include "foundation/Variables.h"
#include "tutorial/ShowTutorialHelperEvent.h"

namespace kestro {

class LocalizationSystem;

enum class TutorialCharacterType { Default = 0, Static = 1, InGame = 2 };
enum class TutorialCharacterAnimationState { Default = 0, Happy = 1, Thinking = 2 };
enum class TutorialCharacterAtrezo { None = 0, Caesar = 1, JigsawPieces = 2, RaceFlag = 3 };

struct TutorialCharacterState {
    std::string Feature = "Default";
    TutorialCharacterType CharacterType = TutorialCharacterType::Default;
    TutorialCharacterAnimationState CharacterAnimationState = TutorialCharacterAnimationState::Default;
    bool FadeInFromPreviousState = false;
    TutorialCharacterAtrezo CharacterAtrezo = TutorialCharacterAtrezo::None;
    int CharacterActivationDelay = 0;  // whole seconds before a hidden character shows
    bool ShowCharacterBanner = false;  // static presentation only
    std::string BannerTitleTID = "new_event";
    engine::Vec3 StaticCharacterPadding{};  // added to the static container's world position
    float StaticCharacterActivationDelay = 0;
    int HighlightSortingOrder = 0;  // an in-game character's canvas order while it is lifted
};

// Reads one authored state (members by name); false with why for an unknown pose, prop or type.
bool ParseCharacterState(const std::string& json, TutorialCharacterState& out, std::string& why);

class ShowTutorialCharacterEvent : public GenericEvent<std::optional<std::string>> {};

class TutorialInGameCharacterController;

class TutorialCharacterHandler : public Asset {
  public:
    std::map<std::string, TutorialCharacterState> _characterStates;
    // The state under `id`; none for an empty or unknown id.
    std::optional<TutorialCharacterState> TryGetCharacterState(const std::string& id) const;
    // The same, but an in-game state is looked for in `scene`: the first active in-game controller
    // without auto-fetch that carries `id` (also set in `inGame`); none when the scene has none.
    std::optional<TutorialCharacterState> TryGetCharacterState(
        const std::string& id, engine::Scene* scene, TutorialInGameCharacterController*& inGame) const;
    std::optional<TutorialCharacterState> TryGetInGameCharacterState(
        const std::string& id, engine::Scene* scene, TutorialInGameCharacterController*& inGame) const;
    // Plain lookup.
    std::optional<TutorialCharacterState> TryGetInGameCharacterState(const std::string& id) const {
        return TryGetCharacterState(id);
    }
    static TutorialCharacterState CreateDefaultState() { return {}; }
};

// One presentation's poses, props and idle loops. The pose and prop objects are children named
// "Pose_<pose>" and "Prop_<prop>"; the idle loops move the parts they find by name.
class TutorialCharacterAnimationController : public engine::Component {
  public:
    TutorialCharacterAnimationState CurrentAnimationState = TutorialCharacterAnimationState::Default;
    TutorialCharacterAtrezo CurrentAtrezoState = TutorialCharacterAtrezo::None;
    // The half-and-half choices of the idle loops.
    Required<engine::Random> _random{"_random"};
    float _fadeDuration = 0.5f;

    void SetState(const TutorialCharacterState& state);
    void PlayIdleAnimation();
    void KillIdleAnimations();
    bool IsPlayingAnimationLoop() const { return looping_; }
    int EyebrowAnimCounter() const { return eyebrowAnimCounter_; }
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    void Swap();
    void PlayPass();
    engine::Node* Part(const std::string& path) const;
    engine::TweenPtr sequence_, fade_;
    engine::TimerHandle fadeWait_;
    bool looping_ = false;
    int eyebrowAnimCounter_ = 0;
};

// A character a screen places itself, in the state its id names. With auto-fetch it shows itself in
// that state when its screen opens; without, it waits hidden until the mascot picks it and lifts it
// above the highlight fader.
class TutorialInGameCharacterController : public UIBehaviour_Component {
  public:
    std::string _stateID;
    Required<TutorialCharacterAnimationController> _animationController{"_animationController"};
    ListenerList<> _onClickCharacter;
    bool _autoFetchConfig = false;
    Optional<TutorialCharacterHandler> _tutorialCharacterHandler{"_tutorialCharacterHandler"};

    const std::string& StateID() const { return _stateID; }
    bool AutoFetchConfig() const { return _autoFetchConfig; }
    void Activated() override;
    void ShowCharacter(const TutorialCharacterState& state);
    void HideCharacter();
    void OnClickCharacter() { _onClickCharacter.Raise(); }
};

class TutorialCharacterController : public engine::Component {
  public:
    Required<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    Required<TutorialCharacterHandler> _characterHandler{"_characterHandler"};
    Required<ShowTutorialHelperEvent> _onShowHelper{"_onShowHelper"};
    Required<StringEvent> _onStartFeatureTutorial{"_onStartFeatureTutorial"};
    Required<ShowTutorialCharacterEvent> _onShowTutorialCharacter{"_onShowTutorialCharacter"};
    Required<SimpleEvent> _onHideHelper{"_onHideHelper"};
    Required<StringVariable> _featureTutorialName{"_featureTutorialName"};
    Required<IntVariable> _featureTutorialCounter{"_featureTutorialCounter"};
    Required<StringVariable> _featureTutorialStepStatus{"_featureTutorialStepStatus"};
    Required<engine::Node> _characterContainer{"_characterContainer"};
    Required<TutorialCharacterAnimationController> _animationController{"_animationController"};
    Required<engine::Node> _staticCharacterContainer{"_staticCharacterContainer"};
    Required<TutorialCharacterAnimationController> _staticAnimationController{"_staticAnimationController"};
    Required<engine::Node> _banner{"_banner"};
    Required<engine::Text> _bannerText{"_bannerText"};
    // Raised for an in-game state: lifts its character above the fader.
    Required<HighlightObjectEvent> _onHighlightObject{"_onHighlightObject"};

    static constexpr const char* kPendingToIncrease = "PendingToIncrease";
    static constexpr const char* kIncreaseNotRequired = "IncreaseNotRequired";

    // Listens to the mascot's events; called once its references are set.
    void Bind();
    void OnStartFeatureTutorial(const std::string& id);
    void OnShowCharacter(const std::optional<std::string>& id);
    void OnHideHelper();
    std::optional<std::string> GetStateID();
    void TrySetCharacterState(const std::optional<TutorialCharacterState>& state,
                              TutorialInGameCharacterController* inGame = nullptr);
    void HideStaticCharacter();
    bool ActivationPending() const { return static_cast<bool>(activation_); }
    bool StaticActivationPending() const { return static_cast<bool>(staticActivation_); }
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    void OnShowHelper();
    void TryResetMainCharacterActivation(const TutorialCharacterState& state);
    void TryResetStaticCharacterActivation(const TutorialCharacterState& state);
    void TryResetActivation(engine::Node& container, double delay, engine::TimerHandle& handle);
    void CancelActivation(engine::TimerHandle& handle);
    engine::Vec3 _staticCharacterInitPosition{};
    engine::TimerHandle activation_, staticActivation_;
    SubscriptionBag subs_;
};

}  // namespace kestro
