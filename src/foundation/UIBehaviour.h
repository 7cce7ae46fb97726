#pragma once
// A screen or popup on the canvas: it lists the UI states during which it is shown and, at every focus
// change, opens, closes, or only loses or regains focus by one rule (UISystem_OnStateWillTransition).
// Opening plays its transition, pops in its animatable children and activates its child components;
// closing reverses that. Component types named in the UI configuration are switched off while it is
// closed, during its transition, or while a popup covers it.
//
// Configure a behaviour while its node is inactive (as a prefab is authored), then activate the node:
//
//   Node& shop = canvas.AddChild("Shop");  shop.SetActive(false);
//   shop.AddComponent<engine::Canvas>(); shop.AddComponent<engine::GraphicRaycaster>();
//   auto& b = shop.AddComponent<UIBehaviour>();
//   b.uiSystem = &uiSystem; b.activeStates = {&shopState}; b.SetTransition(&fade);
//   shop.AddChild("Content");  shop.SetActive(true);
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Tween.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "foundation/Subscription.h"
#include "foundation/UIBehaviour_Component.h"
#include "foundation/UIStateBase.h"

namespace kestro {

class UISystem;
class TransitionBase;
class UIAnimatable;
class GameContext;

class UIBehaviour : public engine::Component {
  public:
    std::function<void()> onOpen;
    std::function<void()> onClose;
    UISystem* uiSystem = nullptr;
    std::map<UIStateBase*, TransitionBase*> overrideTransitionsForStates;
    std::vector<UIStateBase*> activeStates;
    bool _isOpen = false;
    bool _deactivateCurrentCanvas = true;
    bool _deactivateContent = false;
    engine::Node* content = nullptr;
    UIStateBase* currentActiveState = nullptr;
    std::vector<UIBehaviour_Component*> _comps;
    // Whether each of `_comps` still lives: a part removed from the screen is freed before the screen is.
    std::vector<std::weak_ptr<const void>> compsAlive_;
    std::vector<std::weak_ptr<const void>> animateablesAlive_;
    engine::TweenPtr transitionTween;
    engine::TimerHandle closeCall;
    Optional<TransitionBase> _transition{"_transition"};  // none: shows and hides at once
    TransitionBase* _currentTransition = nullptr;

    // The default transition; adds every component type it (or an override) requires that the node lacks.
    void SetTransition(TransitionBase* transition);
    TransitionBase* Transition() const { return _transition; }

    bool IsOpen() const { return _isOpen; }
    // Yes when open; no when the content or the canvas is switched off for being closed; else no answer.
    virtual std::optional<bool> RenderingOnScreen();
    const std::vector<UIStateBase*>& GetActiveStates() const { return activeStates; }
    // The default transition's required component of type T (null when it has none of that type).
    template <class T>
    T* GetRequiredComponent() {
        auto it = _requiredComponents.find(typeid(T));
        return it == _requiredComponents.end() ? nullptr : dynamic_cast<T*>(it->second);
    }
    // The content node (the child "Content" when none was assigned).
    engine::Node* Content();
    engine::Canvas* GetCanvas();
    engine::TweenManager* Tweens() const;

    virtual void UISystem_OnStateWillTransition(UIStateBase* oldState, UIStateBase* newState);
    virtual void ActivateContent();
    virtual void DeactivateContent();
    virtual void OnOpened();
    virtual void OnClosed();

    void InstantShow();
    void InstantHide();
    void TestActivate();

    // "a -> b -> c": the node and its parents from the root down (for logs).
    std::string HierarchyPath() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    GameContext* Ctx() const;
    float DefaultDuration() const;
    void SetFocusLossComponents(bool on);
    void SetComponents(std::vector<engine::Component*>& list, int which, bool on);
    void BuildRequiredComponents();
    const std::vector<UIAnimatable*>& Animateables();
    // Runs `fn` on every child component (only the activated ones with onlyActive); a throw is logged.
    void ForEachComponent(bool onlyActive, const std::function<void(UIBehaviour_Component&)>& fn);
    void AssignReferences();

    std::map<std::type_index, engine::Component*> _requiredComponents;
    Optional<engine::Canvas> _canvas{"_canvas"};
    std::vector<UIAnimatable*> _animateables;
    bool animateablesFound_ = false;
    std::vector<engine::Component*> _deactivateObjects, _deactivateObjectsBeforeTransition,
        _deactivateObjectsOnLoseFocus;
    bool listsBuilt_[3] = {false, false, false};
    Subscription transitionSub_;
    engine::FrameLoop* loop_ = nullptr;  // kept for OnDestroy's cancel
};

// Logs an exception thrown by one child component on the UI channel and lets the loop go on.
void LogComponentFault(UIBehaviour& behaviour, const engine::Component& component);

}  // namespace kestro
