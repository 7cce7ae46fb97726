/*
 * Picks the mascot for a tutorial moment and animates it. States parsed from JSON are found by id
 * and shown in the main container, in the static one with an optional banner, or by a character
 * that a screen placed itself. TutorialCharacterController receives the events, builds the id from
 * a feature name and a step counter, and passes the state to an animation controller, which swaps
 * pose and prop and loops an idle sequence. Bind comes first: it subscribes and records the static
 * container's starting position.
 */
#include "tutorial/TutorialCharacter.h"

#include <algorithm>

#include "engine/Json.h"
#include "engine/TweenHelpers.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "foundation/Localization.h"
#include "tutorial/WorldPlacement.h"

namespace kestro {

namespace {
// The position in each table is the enum's numeric value: ByName casts it and Swap compares it, so
// the order must follow the enums. Pose and prop names are also parts of node names, such as
// Pose_Happy.
const char* const kPoses[] = {"Default", "Happy", "Thinking"};
const char* const kProps[] = {"None", "Caesar", "JigsawPieces", "RaceFlag"};
const char* const kTypes[] = {"Default", "Static", "InGame"};

// A missing member counts as success and leaves the default in out. A value that is not a string
// is turned into its JSON text, so a 3 fails with a message that quotes it.
template <class E, size_t N>
bool ByName(const engine::Json& doc, const char* member, const char* const (&names)[N], E& out,
            std::string& why) {
    if (!doc.contains(member)) return true;
    const std::string name = doc[member].is_string() ? doc[member].get<std::string>() : doc[member].dump();
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    why = std::string(member) + " \"" + name + "\" is not one the mascot knows";
    return false;
}
}  // namespace

// Fills a local state and copies it to out after the last check, so a refused document leaves out
// untouched and the reason in why.
bool ParseCharacterState(const std::string& json, TutorialCharacterState& out, std::string& why) {
    auto doc = engine::ParseJson(json, &why);
    if (!doc || !doc->is_object()) {
        if (why.empty()) why = "not a JSON object";
        return false;
    }
    TutorialCharacterState s;
    s.Feature = doc->value("Feature", s.Feature);
    if (!ByName(*doc, "CharacterType", kTypes, s.CharacterType, why) ||
        !ByName(*doc, "CharacterAnimationState", kPoses, s.CharacterAnimationState, why) ||
        !ByName(*doc, "CharacterAtrezo", kProps, s.CharacterAtrezo, why))
        return false;
    // Read as raw Json with a default, so an absent member passes the type check and a wrong type
    // is refused with a reason. A CharacterActivationDelay of 1.5 is refused here, while
    // StaticCharacterActivationDelay accepts it.
    const engine::Json fade = doc->value("FadeInFromPreviousState", engine::Json(false));
    const engine::Json delay = doc->value("CharacterActivationDelay", engine::Json(0));
    if (!fade.is_boolean() || !delay.is_number_integer()) {
        why = "FadeInFromPreviousState must be true or false and CharacterActivationDelay whole seconds";
        return false;
    }
    s.FadeInFromPreviousState = fade.get<bool>();
    s.CharacterActivationDelay = delay.get<int>();
    const engine::Json banner = doc->value("ShowCharacterBanner", engine::Json(false));
    const engine::Json title = doc->value("BannerTitleTID", engine::Json(s.BannerTitleTID));
    const engine::Json padding = doc->value("StaticCharacterPadding", engine::Json::array({0, 0, 0}));
    const engine::Json staticDelay = doc->value("StaticCharacterActivationDelay", engine::Json(0));
    const engine::Json sorting = doc->value("HighlightSortingOrder", engine::Json(0));
    const bool paddingOk = padding.is_array() && padding.size() == 3 &&
                           std::all_of(padding.begin(), padding.end(), [](auto& v) { return v.is_number(); });
    if (!banner.is_boolean() || !title.is_string() || !paddingOk || !staticDelay.is_number() ||
        !sorting.is_number_integer()) {
        why =
            "ShowCharacterBanner must be true or false, BannerTitleTID a text, StaticCharacterPadding three "
            "numbers, StaticCharacterActivationDelay seconds and HighlightSortingOrder a whole number";
        return false;
    }
    s.ShowCharacterBanner = banner.get<bool>();
    s.BannerTitleTID = title.get<std::string>();
    s.StaticCharacterPadding = {padding[0].get<float>(), padding[1].get<float>(), padding[2].get<float>()};
    s.StaticCharacterActivationDelay = staticDelay.get<float>();
    s.HighlightSortingOrder = sorting.get<int>();
    out = s;
    return true;
}

std::optional<TutorialCharacterState> TutorialCharacterHandler::TryGetCharacterState(
    const std::string& id) const {
    if (id.empty()) return std::nullopt;
    auto it = _characterStates.find(id);
    if (it == _characterStates.end()) return std::nullopt;
    return it->second;
}

// Only InGame states need the scene. If such a state has no matching character there, the result
// is empty, and TrySetCharacterState falls back to the default main character.
std::optional<TutorialCharacterState> TutorialCharacterHandler::TryGetCharacterState(
    const std::string& id, engine::Scene* scene, TutorialInGameCharacterController*& inGame) const {
    inGame = nullptr;
    auto state = TryGetCharacterState(id);
    if (!state || state->CharacterType != TutorialCharacterType::InGame) return state;
    return TryGetInGameCharacterState(id, scene, inGame);
}

std::optional<TutorialCharacterState> TutorialCharacterHandler::TryGetInGameCharacterState(
    const std::string& id, engine::Scene* scene, TutorialInGameCharacterController*& inGame) const {
    inGame = nullptr;
    if (!scene) return std::nullopt;
    // Characters that fetch their own state show themselves in Activated and are passed over here,
    // as are disabled ones. The first match wins.
    for (auto* c : scene->Root().GetComponentsInChildren<TutorialInGameCharacterController>(false))
        if (c->IsActiveAndEnabled() && !c->AutoFetchConfig() && c->StateID() == id) {
            if (c->StateID().empty()) return std::nullopt;
            inGame = c;
            return TryGetCharacterState(c->StateID());
        }
    return std::nullopt;
}

// --- Poses, props and idle loops ------------------------------------------------------------------------

engine::Node* TutorialCharacterAnimationController::Part(const std::string& path) const {
    return GetNode().Find(path);
}

// Switches on the current pose and prop and switches off the others. Nodes the rig lacks are
// skipped, so without a Prop_None node the None state just clears the props.
void TutorialCharacterAnimationController::Swap() {
    for (size_t i = 0; i < std::size(kPoses); ++i)
        if (engine::Node* pose = Part(std::string("Pose_") + kPoses[i]))
            pose->SetActive(int(i) == int(CurrentAnimationState));
    for (size_t i = 0; i < std::size(kProps); ++i)
        if (engine::Node* prop = Part(std::string("Prop_") + kProps[i]))
            prop->SetActive(int(i) == int(CurrentAtrezoState));
}

void TutorialCharacterAnimationController::SetState(const TutorialCharacterState& state) {
    CurrentAnimationState = state.CharacterAnimationState;
    CurrentAtrezoState = state.CharacterAtrezo;
    Swap();
    engine::Scene* scene = GetScene();
    if (!scene) return;
    // A wait left from an earlier fading state would otherwise restart the idle loop in the middle
    // of this one.
    scene->Loop().Cancel(fadeWait_);
    if (!state.FadeInFromPreviousState) {
        KillIdleAnimations();
        PlayIdleAnimation();
        return;
    }
    // The new pose fades in; its idle loop starts once the fade has had its half second.
    if (auto* group = GetNode().GetComponent<engine::CanvasGroup>()) {
        group->alpha = 0;
        if (fade_) fade_->Kill();
        fade_ = engine::TweenAlpha(scene->Tweens(), *group, 1.0f, _fadeDuration);
    }
    fadeWait_ = scene->Loop().CallAfter(
        _fadeDuration,
        [this] {
            // PlayIdleAnimation does nothing while looping_ is set, so the old loop, which runs on
            // during the fade, has to be killed first.
            KillIdleAnimations();
            PlayIdleAnimation();
        },
        &Life());
}

void TutorialCharacterAnimationController::KillIdleAnimations() {
    looping_ = false;
    if (sequence_) sequence_->Kill();
    sequence_.reset();
}

void TutorialCharacterAnimationController::PlayIdleAnimation() {
    if (looping_) return;
    looping_ = true;
    PlayPass();
}

// Builds one pass of the idle loop and runs itself again when that pass completes. Each pass is
// built anew, so it makes fresh random choices and follows the pose current at that time; setting
// looping_ to false ends the chain.
void TutorialCharacterAnimationController::PlayPass() {
    engine::Scene* scene = GetScene();
    if (!scene || !looping_) return;
    engine::TweenManager& tweens = scene->Tweens();
    engine::Random& random = *_random;
    const std::string pose = std::string("Pose_") + kPoses[int(CurrentAnimationState)] + "/";
    // Wraps a tween maker so that the tween is created when the sequence reaches the callback, not
    // while the sequence is built. A part that the rig lacks or that has gone by then is skipped.
    auto restart = [this, &tweens](engine::Node* part, auto make) {
        return [this, &tweens, ref = engine::NodeRef(part), make] {
            if (engine::Node* n = ref.Get()) make(tweens, *n);
        };
    };
    // Two loops of 0.08 s make 0.16 s. Tweens started from callbacks take no time in the sequence,
    // hence the intervals written as 0.16f plus a pause.
    auto blink = [](engine::TweenManager& t, engine::Node& eyes) {
        engine::TweenScale(t, eyes, engine::Vec2{1, 0.1f}, 0.08f)->SetLoops(2, engine::LoopType::Yoyo);
    };
    auto wag = [](engine::TweenManager& t, engine::Node& tail) {
        engine::TweenRotation(t, tail, 25, 0.25f)->SetLoops(4, engine::LoopType::Yoyo);
    };
    auto whiskers = [](engine::TweenManager& t, engine::Node& nose) {
        engine::PunchScale(t, nose, {0.3f, 0.3f}, 0.3f);
    };
    // The target is computed from the height at the moment of the call, so lift(8) followed by
    // lift(-8) returns to the start only if the first move has finished; the interval of 0.2f +
    // 1.0f between them covers its 0.2 s.
    auto lift = [](float dy) {
        return [dy](engine::TweenManager& t, engine::Node& n) {
            engine::TweenAnchorPosY(t, n, n.rect.anchoredPosition.y + dy, 0.2f);
        };
    };
    engine::Node* eyes = Part(pose + "Eyes");
    auto seq = tweens.CreateSequence();
    seq->AppendCallback(restart(Part("Tail"), wag));
    switch (CurrentAnimationState) {
        // A pass lasts 1.0 + 1.16 + 0.5 s plus the random middle part: 3.82 s with a second blink,
        // 3.86 s with the brows.
        case TutorialCharacterAnimationState::Default:
            seq->AppendInterval(1.0f).AppendCallback(restart(eyes, blink)).AppendInterval(0.16f + 1.0f);
            if (random.Range(0, 2) == 0)
                seq->AppendCallback(restart(eyes, blink)).AppendInterval(0.16f + 1.0f);
            else
                seq->AppendCallback(restart(Part(pose + "Brows"), lift(8)))
                    .AppendInterval(0.2f + 1.0f)
                    .AppendCallback(restart(Part(pose + "Brows"), lift(-8)));
            if (random.Range(0, 2) == 0) seq->AppendCallback(restart(Part("Nose"), whiskers));
            seq->AppendInterval(0.5f);
            break;
        case TutorialCharacterAnimationState::Happy:
            seq->AppendCallback(restart(Part("Body"),
                                        [](engine::TweenManager& t, engine::Node& body) {
                                            engine::PunchAnchorPos(t, body, {0, 14}, 0.4f, 2);
                                        }))
                .AppendInterval(0.4f + 1.0f)
                .AppendCallback(restart(eyes, blink))
                .AppendInterval(0.16f + 1.0f)
                .AppendCallback(restart(eyes, blink))
                .AppendInterval(0.16f + 1.0f);
            if (random.Range(0, 2) == 0) seq->AppendCallback(restart(Part("Nose"), whiskers));
            seq->AppendInterval(0.5f);
            break;
        case TutorialCharacterAnimationState::Thinking: {
            // The raised eyebrow alternates right, left, right, ...
            engine::Node* brow = Part(pose + (eyebrowAnimCounter_ % 2 == 0 ? "Brow_R" : "Brow_L"));
            // Both lifts use the brow picked while building. The counter moves on only after the
            // call that lowers the brow, so a pass cut short before that repeats the same side
            // next time.
            seq->AppendCallback(restart(eyes, blink))
                .AppendInterval(0.16f + 1.0f)
                .AppendCallback(restart(eyes, blink))
                .AppendInterval(0.16f + 1.5f)
                .AppendCallback(restart(brow, lift(10)))
                .AppendInterval(0.2f + 1.0f)
                .AppendCallback(restart(brow, lift(-10)))
                .AppendCallback([this] { ++eyebrowAnimCounter_; })
                .AppendInterval(0.2f + 1.0f);
            break;
        }
    }
    seq->SetLink(GetNode());
    seq->OnComplete([this] { PlayPass(); });
    sequence_ = seq;
}

void TutorialCharacterAnimationController::OnDisable() {
    KillIdleAnimations();
}

void TutorialCharacterAnimationController::OnDestroy() {
    KillIdleAnimations();
    if (fade_) fade_->Kill();
}

// --- A character a screen places itself ------------------------------------------------------------------

void TutorialInGameCharacterController::Activated() {
    UIBehaviour_Component::Activated();
    // Hidden until a state arrives. A character that fetches its own gets it right below; the
    // others wait for TutorialCharacterController.
    HideCharacter();
    if (!_autoFetchConfig || !_tutorialCharacterHandler) return;
    if (auto state = _tutorialCharacterHandler->TryGetInGameCharacterState(_stateID)) ShowCharacter(*state);
}

void TutorialInGameCharacterController::ShowCharacter(const TutorialCharacterState& state) {
    _animationController->GetNode().SetActive(true);
    _animationController->SetState(state);
}

void TutorialInGameCharacterController::HideCharacter() {
    _animationController->GetNode().SetActive(false);
}

// --- The controller --------------------------------------------------------------------------------------

void TutorialCharacterController::Bind() {
    subs_ +=
        _onStartFeatureTutorial->Subscribe([this](const std::string& id) { OnStartFeatureTutorial(id); });
    subs_ += _onShowTutorialCharacter->Subscribe(
        [this](const std::optional<std::string>& id) { OnShowCharacter(id); });
    subs_ += _onHideHelper->Subscribe([this] { OnHideHelper(); });
    // The request's text, position and scale are not used; here it only moves the mascot to its
    // next step.
    subs_ += _onShowHelper->Subscribe([this](const ShowTutorialHelperData&) { OnShowHelper(); });
    // The first request after the mascot is set up repeats the current step.
    _featureTutorialStepStatus->SetValue(kIncreaseNotRequired);
    _characterContainer->SetActive(false);
    _staticCharacterInitPosition = _staticCharacterContainer->rect.LocalPosition();
    HideStaticCharacter();
}

void TutorialCharacterController::OnDestroy() {
    subs_.Clear();
}

void TutorialCharacterController::OnStartFeatureTutorial(const std::string& id) {
    _featureTutorialName->SetValue(id);
    _featureTutorialCounter->SetValue(0);
    _featureTutorialStepStatus->SetValue(kPendingToIncrease);
}

// Each call can move the tutorial on, so it has to be made once per show. After
// OnStartFeatureTutorial("piggy_bank") the counter is 0 and the status pending, so the calls give
// piggy_bank1, then piggy_bank2. With kIncreaseNotRequired set, one call repeats the current
// number. Without a feature name nothing changes.
std::optional<std::string> TutorialCharacterController::GetStateID() {
    if (_featureTutorialName->Value().empty()) return std::nullopt;
    if (_featureTutorialStepStatus->Value() == kPendingToIncrease)
        _featureTutorialCounter->SetValue(_featureTutorialCounter->Value() + 1);
    _featureTutorialStepStatus->SetValue(kPendingToIncrease);
    return _featureTutorialName->Value() + std::to_string(_featureTutorialCounter->Value());
}

void TutorialCharacterController::OnShowCharacter(const std::optional<std::string>& id) {
    // An explicit id bypasses GetStateID and leaves the step counter where it is.
    std::optional<std::string> stateId = id ? id : GetStateID();
    TutorialInGameCharacterController* inGame = nullptr;
    auto state =
        stateId ? _characterHandler->TryGetCharacterState(*stateId, GetScene(), inGame) : std::nullopt;
    TrySetCharacterState(state, inGame);
}

void TutorialCharacterController::OnShowHelper() {
    OnShowCharacter(std::nullopt);
}

void TutorialCharacterController::OnHideHelper() {
    _characterContainer->SetActive(false);
    HideStaticCharacter();
}

void TutorialCharacterController::HideStaticCharacter() {
    _banner->SetActive(false);
    _staticCharacterContainer->SetActive(false);
}

void TutorialCharacterController::CancelActivation(engine::TimerHandle& handle) {
    if (engine::Scene* scene = GetScene()) scene->Loop().Cancel(handle);
    handle = {};
}

void TutorialCharacterController::TrySetCharacterState(const std::optional<TutorialCharacterState>& state,
                                                       TutorialInGameCharacterController* inGame) {
    if (!state) {
        // Nothing authored for this moment: the main character in its default state, at once.
        CancelActivation(staticActivation_);
        _characterContainer->SetActive(true);
        _animationController->SetState(TutorialCharacterHandler::CreateDefaultState());
        HideStaticCharacter();
        return;
    }
    if (state->CharacterType == TutorialCharacterType::InGame && inGame) {
        // Delayed activations are dropped first, or the main or static mascot could appear beside
        // this character later.
        CancelActivation(activation_);
        CancelActivation(staticActivation_);
        _characterContainer->SetActive(false);
        HideStaticCharacter();
        inGame->ShowCharacter(*state);
        engine::Node& object = inGame->GetNode();
        // A tap on the fader sends the character away; what follows is its screen's.
        auto onFaderClicked = [this, controllerRef = engine::NodeRef(&GetNode()),
                               objectRef = engine::NodeRef(&object), inGame] {
            // The tap may come after the screen is gone, so the character's node is checked before
            // the captured inGame pointer is used, and the controller's node before its own
            // members.
            if (!objectRef.Get()) return;
            // While disabled, the character is not found by TryGetInGameCharacterState, so a later
            // request for this id does not bring it back.
            inGame->SetEnabled(false);
            if (controllerRef.Get()) HideStaticCharacter();
            inGame->HideCharacter();
            inGame->OnClickCharacter();
        };
        _onHighlightObject->Invoke({&object}, onFaderClicked, true, std::nullopt, false, true);
        if (auto* canvas = object.GetComponent<engine::Canvas>())
            canvas->sortingOrder = state->HighlightSortingOrder;
        return;
    }
    if (state->CharacterType == TutorialCharacterType::Static) {
        CancelActivation(activation_);
        _characterContainer->SetActive(false);
        _staticAnimationController->SetState(*state);
        // Back to the position recorded in Bind before the padding is added at the end. With a
        // padding of 10 in x, a second static state then lands at +10, not +20.
        _staticCharacterContainer->rect.SetLocalPosition(_staticCharacterInitPosition);
        TryResetStaticCharacterActivation(*state);
        _banner->SetActive(state->ShowCharacterBanner);
        _bannerText->SetText(_localizationSystem->Localize(state->BannerTitleTID, TextCase::UPPERCASE));
        OffsetByWorld(*_staticCharacterContainer, state->StaticCharacterPadding.XY());
        return;
    }
    CancelActivation(staticActivation_);
    HideStaticCharacter();
    // The pose is set at once even if the container appears later: with a CharacterActivationDelay
    // of 2, a hidden container comes up two seconds on, already in the new state.
    _animationController->SetState(*state);
    TryResetMainCharacterActivation(*state);
}

void TutorialCharacterController::TryResetMainCharacterActivation(const TutorialCharacterState& state) {
    TryResetActivation(*_characterContainer, double(state.CharacterActivationDelay), activation_);
}

void TutorialCharacterController::TryResetStaticCharacterActivation(const TutorialCharacterState& state) {
    TryResetActivation(*_staticCharacterContainer, double(state.StaticCharacterActivationDelay),
                       staticActivation_);
}

// A delayed activation replaces the handle of an earlier one without cancelling it: both fire.
void TutorialCharacterController::TryResetActivation(engine::Node& container, double delay,
                                                     engine::TimerHandle& handle) {
    // A container that is already active changes its state in place and ignores the delay.
    if (container.ActiveSelf()) return;
    if (delay <= 0) {
        container.SetActive(true);
        return;
    }
    engine::Scene* scene = GetScene();
    if (!scene) return;
    // The callback writes to handle by reference, so it must be a member that lives as long as the
    // timer, as in both callers, never a local.
    handle = scene->Loop().CallAfter(
        delay,
        [ref = engine::NodeRef(&container), &handle] {
            handle = {};
            if (engine::Node* node = ref.Get()) node->SetActive(true);
        },
        &Life());
}

}  // namespace kestro
