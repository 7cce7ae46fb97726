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
// This is the main presentation; the static and in-game presentations are not built yet.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/scene/Node.h"
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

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
};

// Reads one authored state (members by name); false with why for an unknown pose, prop or type.
bool ParseCharacterState(const std::string& json, TutorialCharacterState& out, std::string& why);

class ShowTutorialCharacterEvent : public GenericEvent<std::optional<std::string>> {};

class TutorialCharacterHandler : public Asset {
  public:
    std::map<std::string, TutorialCharacterState> _characterStates;
    // The state under `id`; none for an empty or unknown id.
    std::optional<TutorialCharacterState> TryGetCharacterState(const std::string& id) const;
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

class TutorialCharacterController : public engine::Component {
  public:
    Required<TutorialCharacterHandler> _characterHandler{"_characterHandler"};
    Required<StringEvent> _onStartFeatureTutorial{"_onStartFeatureTutorial"};
    Required<ShowTutorialCharacterEvent> _onShowTutorialCharacter{"_onShowTutorialCharacter"};
    Required<SimpleEvent> _onHideHelper{"_onHideHelper"};
    Required<StringVariable> _featureTutorialName{"_featureTutorialName"};
    Required<IntVariable> _featureTutorialCounter{"_featureTutorialCounter"};
    Required<StringVariable> _featureTutorialStepStatus{"_featureTutorialStepStatus"};
    Required<engine::Node> _characterContainer{"_characterContainer"};
    Required<TutorialCharacterAnimationController> _animationController{"_animationController"};

    static constexpr const char* kPendingToIncrease = "PendingToIncrease";
    static constexpr const char* kIncreaseNotRequired = "IncreaseNotRequired";

    // Listens to the mascot's events; called once its references are set.
    void Bind();
    void OnStartFeatureTutorial(const std::string& id);
    void OnShowCharacter(const std::optional<std::string>& id);
    void OnHideHelper();
    std::optional<std::string> GetStateID();
    void TrySetCharacterState(const std::optional<TutorialCharacterState>& state);
    bool ActivationPending() const { return static_cast<bool>(activation_); }
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    void TryResetMainCharacterActivation(const TutorialCharacterState& state);
    engine::TimerHandle activation_;
    SubscriptionBag subs_;
};

}  // namespace kestro
