/*
 * Drives one screen or popup from the navigation's state changes. OnEnable subscribes to the
 * UISystem, and each change goes through UISystem_OnStateWillTransition, which opens, closes or
 * only moves focus. Opening runs ActivateContent then OnOpened, closing runs DeactivateContent
 * then OnClosed: the first of each pair starts the visuals, the second flips _isOpen and schedules
 * what must wait for the transition. The configured component sets are built at first use, so
 * uiSystem has to be set before the node is activated.
 */
#include "foundation/UIBehaviour.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "engine/scene/Scene.h"
#include "foundation/GameContext.h"
#include "foundation/TransitionBase.h"
#include "foundation/UIAnimatable.h"
#include "foundation/UISystem.h"

namespace kestro {

namespace {
std::string TypeName(const engine::Component& c) {
    const char* raw = typeid(c).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : raw;
    std::free(demangled);
    return out;
}
}  // namespace

UIBehaviour* UIBehaviour_Component::Behaviour() {
    if (!_behaviour) _behaviour = GetNode().GetComponentInParent<UIBehaviour>(true);
    return _behaviour;
}

// Call it from a catch block, since it reads the exception being handled. Without a registered
// UISystem there is no context to log through, so the scene's log is used if there is one.
void LogComponentFault(UIBehaviour& behaviour, const engine::Component& component) {
    ExceptionInfo info = ExceptionInfo::FromCurrent();
    std::string message = "Hierarchy: " + behaviour.HierarchyPath() + ", type: " + TypeName(component);
    if (behaviour.uiSystem && behaviour.uiSystem->IsRegistered())
        behaviour.uiSystem->Context().logging.UI().Exception(info, LogSeverity::Error, message);
    else if (auto* scene = behaviour.GetScene(); scene && scene->Log())
        scene->Log()->Error("[UI] " + message + " (" + info.message + ")");
}

GameContext* UIBehaviour::Ctx() const {
    return uiSystem && uiSystem->IsRegistered() ? &uiSystem->Context() : nullptr;
}

engine::TweenManager* UIBehaviour::Tweens() const {
    auto* scene = GetScene();
    return scene ? &scene->Tweens() : nullptr;
}

// Timers and animatables take the default transition's duration even while an override plays; it
// is zero when there is no default.
float UIBehaviour::DefaultDuration() const {
    return _transition ? _transition->duration : 0.0f;
}

std::string UIBehaviour::HierarchyPath() const {
    std::vector<const engine::Node*> chain;
    // The topmost node has no parent and is left out: for root, Canvas, Shop the result is "Canvas
    // -> Shop", and for the root itself it is empty.
    for (const engine::Node* n = &GetNode(); n && n->Parent(); n = n->Parent()) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += " -> ";
        out += (*it)->name;
    }
    return out;
}

engine::Node* UIBehaviour::Content() {
    if (!content) content = GetNode().Find("Content");
    return content;
}

engine::Canvas* UIBehaviour::GetCanvas() {
    if (!_canvas) _canvas = GetNode().GetComponent<engine::Canvas>();
    return _canvas;
}

void UIBehaviour::SetTransition(TransitionBase* transition) {
    _transition = transition;
    // Overrides count only if they are already in overrideTransitionsForStates, so fill the map
    // first. The node is searched afresh for each type, so a component needed by two transitions
    // is added once.
    std::vector<TransitionBase*> all{transition};
    for (auto& [state, t] : overrideTransitionsForStates) all.push_back(t);
    for (TransitionBase* t : all) {
        if (!t || !t->areComponentsRequired) continue;
        for (const ComponentType& type : t->requiredComponents) {
            bool has = std::any_of(GetNode().Components().begin(), GetNode().Components().end(),
                                   [&](const auto& c) { return type.matches(*c); });
            if (!has && type.add) type.add(GetNode());
        }
    }
    BuildRequiredComponents();
}

void UIBehaviour::BuildRequiredComponents() {
    _requiredComponents.clear();
    if (!_transition || !_transition->areComponentsRequired) return;
    for (const ComponentType& type : _transition->requiredComponents) {
        engine::Component* found = nullptr;
        for (auto& c : GetNode().Components())
            if (type.matches(*c)) {
                found = c.get();
                break;
            }
        _requiredComponents[type.type] = found;
    }
}

// The index must belong to the list passed: 0 goes off once closed, 1 during a transition, 2 when
// focus is lost. The list is filled on the first call and not again, so children added later are
// not in it, and without a configuration at that moment it stays empty.
void UIBehaviour::SetComponents(std::vector<engine::Component*>& list, int which, bool on) {
    if (!listsBuilt_[which]) {
        listsBuilt_[which] = true;
        const QuelloryGameConfig_UI* cfg = uiSystem ? uiSystem->config() : nullptr;
        if (cfg) {
            const std::vector<ComponentType>* types[3] = {&cfg->componentsToDeactivate,
                                                          &cfg->componentsToDeactivateBeforeTransition,
                                                          &cfg->componentsToDeactivateOnFocusLost};
            for (const ComponentType& type : *types[which])
                for (engine::Component* c : GetNode().GetComponentsInChildren<engine::Component>(true))
                    if (type.matches(*c)) list.push_back(c);
        }
    }
    for (engine::Component* c : list)
        if (!c->IsDestroyed()) c->SetEnabled(on);
}

void UIBehaviour::SetFocusLossComponents(bool on) {
    SetComponents(_deactivateObjectsOnLoseFocus, 2, on);
}

std::optional<bool> UIBehaviour::RenderingOnScreen() {
    if (_isOpen) return true;
    if (_deactivateContent && Content() && !Content()->ActiveSelf()) return false;
    if (_deactivateCurrentCanvas && GetCanvas() && !GetCanvas()->enabled()) return false;
    // Closed but not switched off, as while the closing transition still plays, or with neither
    // switch in use: the flags cannot tell.
    return std::nullopt;
}

// Example for a screen listing only Shop: focusing Shop opens it; a popup then turns off its
// focus-loss set and leaves it open; Shop again finds it listed and open and turns the set back on
// without a transition; Home, not listed, closes it.
void UIBehaviour::UISystem_OnStateWillTransition(UIStateBase* oldState, UIStateBase* newState) {
    if (activeStates.empty() || !newState) return;
    UIStateBase* first = activeStates.front();
    if (IsPopup(newState) && !IsPopup(first)) {
        if (_isOpen) {
            SetFocusLossComponents(false);
            return;
        }
    } else if (IsPassivePopupExactly(newState)) {
        // An open behaviour that gets here is itself a popup, as open screens returned above. It
        // stays open beneath the passive one, its focus-loss set untouched.
        if (_isOpen) return;
    }
    bool listed = std::find(activeStates.begin(), activeStates.end(), newState) != activeStates.end();
    if (listed && _isOpen) {
        SetFocusLossComponents(true);
    } else if (listed) {
        // An override is keyed by the state at the other end of the change: the old one here, the
        // new one when closing.
        auto it = oldState ? overrideTransitionsForStates.find(oldState) : overrideTransitionsForStates.end();
        _currentTransition = it != overrideTransitionsForStates.end() ? it->second : _transition;
        // Runs before OnOpened, so _isOpen is still false while the children's Activated hooks
        // run.
        ActivateContent();
        OnOpened();
        currentActiveState = newState;
    } else if (_isOpen) {
        auto it = overrideTransitionsForStates.find(newState);
        _currentTransition = it != overrideTransitionsForStates.end() ? it->second : _transition;
        DeactivateContent();
        OnClosed();
        currentActiveState = nullptr;
    }
}

void UIBehaviour::ActivateContent() {
    if (transitionTween) transitionTween->Kill();
    transitionTween.reset();
    if (_deactivateContent && Content()) Content()->SetActive(true);
    if (_currentTransition) _currentTransition->Activate(*this);
    float t = DefaultDuration();
    auto& anims = Animateables();
    for (size_t i = 0; i < anims.size(); ++i)
        if (!anims[i]->IsDestroyed()) anims[i]->Open(int(i), t);
    ForEachComponent(false, [](UIBehaviour_Component& c) { c.Activated(); });
}

const std::vector<UIAnimatable*>& UIBehaviour::Animateables() {
    if (!animateablesFound_) {
        animateablesFound_ = true;
        _animateables = GetNode().GetComponentsInChildren<UIAnimatable>(true);
        animateablesAlive_.clear();
        for (UIAnimatable* a : _animateables) animateablesAlive_.push_back(a->Life().Watch());
    }
    // A part removed from the screen is freed before the screen is: forget it.
    for (size_t i = _animateables.size(); i-- > 0;)
        if (i < animateablesAlive_.size() && animateablesAlive_[i].expired()) {
            // Both lists lose the same index to stay paired; walking from the end keeps the
            // indices still to visit valid.
            _animateables.erase(_animateables.begin() + ptrdiff_t(i));
            animateablesAlive_.erase(animateablesAlive_.begin() + ptrdiff_t(i));
        }
    return _animateables;
}

void UIBehaviour::ForEachComponent(bool onlyActive, const std::function<void(UIBehaviour_Component&)>& fn) {
    // A copy: a hook may enable or disable other parts of the screen.
    const std::vector<UIBehaviour_Component*> comps = _comps;
    // Copied together with the parts so that an index means the same part in both, even if a hook
    // makes OnEnable rebuild the members.
    const std::vector<std::weak_ptr<const void>> alive = compsAlive_;
    for (size_t i = 0; i < comps.size(); ++i) {
        UIBehaviour_Component* c = comps[i];
        // The watch is tested before the part is touched, because a freed part cannot be asked
        // whether it is destroyed.
        if ((i < alive.size() && alive[i].expired()) || c->IsDestroyed() || (onlyActive && !c->IsActive()))
            continue;
        try {
            fn(*c);
        } catch (...) {
            LogComponentFault(*this, *c);
        }
    }
}

void UIBehaviour::DeactivateContent() {
    if (transitionTween) transitionTween->Kill();
    transitionTween.reset();
    if (_currentTransition) _currentTransition->Deactivate(*this);
    auto& anims = Animateables();
    for (size_t i = 0; i < anims.size(); ++i)
        if (!anims[i]->IsDestroyed()) anims[i]->Close(int(i));
    // Guarded as during opening: one faulty view must not leave the rest of the screen active.
    ForEachComponent(false, [](UIBehaviour_Component& c) { c.Deactivated(); });
}

void UIBehaviour::OnOpened() {
    auto* scene = GetScene();
    // Reopening while a close is pending must cancel it, or its call would switch off the canvas
    // and content of the open screen.
    if (scene) scene->Loop().Cancel(closeCall);
    closeCall = {};
    SetComponents(_deactivateObjects, 0, true);
    if (scene)
        scene->Loop().CallAfter(
            DefaultDuration(), [this] { SetComponents(_deactivateObjectsBeforeTransition, 1, true); },
            &Life());
    if (_deactivateCurrentCanvas && GetCanvas()) GetCanvas()->SetEnabled(true);
    _isOpen = true;
    if (onOpen) onOpen();
}

// With a 0.4 s default transition, set 1 goes off and _isOpen turns false at once; set 0, the
// canvas and the content go off 0.4 s later, so the closing can be seen. A new close replaces a
// pending one.
void UIBehaviour::OnClosed() {
    auto* scene = GetScene();
    if (scene) scene->Loop().Cancel(closeCall);
    closeCall = {};
    SetComponents(_deactivateObjectsBeforeTransition, 1, false);
    if (scene)
        closeCall = scene->Loop().CallAfter(
            DefaultDuration(),
            [this] {
                closeCall = {};
                SetComponents(_deactivateObjects, 0, false);
                if (_deactivateCurrentCanvas && GetCanvas()) GetCanvas()->SetEnabled(false);
                if (_deactivateContent && Content()) Content()->SetActive(false);
            },
            &Life());
    _isOpen = false;
    if (onClose) onClose();
}

// Leaves _isOpen alone and calls neither the children's hooks nor onOpen. The canvas is switched
// on whatever _deactivateCurrentCanvas says.
void UIBehaviour::InstantShow() {
    BuildRequiredComponents();
    AssignReferences();
    if (GetCanvas()) GetCanvas()->SetEnabled(true);
    if (_deactivateContent && Content()) Content()->SetActive(true);
    if (_transition)
        _transition->InstantShow(*this);
    else if (auto* ctx = Ctx())
        ctx->logging.UI().Log("Transition is null!!!", LogSeverity::Error);
}

void UIBehaviour::InstantHide() {
    BuildRequiredComponents();
    AssignReferences();
    if (GetCanvas()) GetCanvas()->SetEnabled(false);
    if (_deactivateContent && Content()) Content()->SetActive(false);
    if (_transition)
        _transition->InstantHide(*this);
    else if (auto* ctx = Ctx())
        ctx->logging.UI().Log("Transition is null!!!", LogSeverity::Error);
}

void UIBehaviour::TestActivate() {
    if (activeStates.empty() || !Ctx()) return;
    int i = Ctx()->random.Range(0, int(activeStates.size()));
    activeStates[size_t(i)]->Activate();
}

void UIBehaviour::AssignReferences() {
    Content();
}

void UIBehaviour::Awake() {
    if (auto* scene = GetScene()) loop_ = &scene->Loop();
    BuildRequiredComponents();
    if (!_isOpen) SetComponents(_deactivateObjects, 0, false);
}

void UIBehaviour::OnEnable() {
    // Rebuilt at each enable, so a part added while the screen is enabled gets no hooks until the
    // next one. Both vectors are filled in the same order, as ForEachComponent pairs them by
    // index.
    _comps = GetNode().GetComponentsInChildren<UIBehaviour_Component>(true);
    compsAlive_.clear();
    for (UIBehaviour_Component* c : _comps) compsAlive_.push_back(c->Life().Watch());
    if (uiSystem)
        transitionSub_ = uiSystem->onStatesWillTransition.Add(
            [this](UIStateBase* const& oldState, UIStateBase* const& newState) {
                UISystem_OnStateWillTransition(oldState, newState);
            });
}

void UIBehaviour::OnDisable() {
    transitionSub_.Reset();
    // Only activated parts are told. _isOpen does not change, and with the subscription gone,
    // state changes are missed until the next enable.
    ForEachComponent(true, [](UIBehaviour_Component& c) { c.Deactivated(); });
}

void UIBehaviour::Start() {
    AssignReferences();
    if (_transition) {
        if (_isOpen)
            _transition->InstantShow(*this);
        else
            _transition->InstantHide(*this);
    }
    if (_deactivateContent && !_isOpen && Content()) Content()->SetActive(false);
    if (auto* scene = GetScene())
        scene->Loop().CallAfter(
            0.3,
            [this] {
                // _isOpen is read when the call fires, not when it is scheduled, so a screen
                // opened within those 0.3 s keeps its canvas.
                if (_deactivateCurrentCanvas && !_isOpen && GetCanvas()) GetCanvas()->SetEnabled(false);
            },
            &Life());
}

void UIBehaviour::OnDestroy() {
    if (transitionTween) transitionTween->Kill();
}

}  // namespace kestro
