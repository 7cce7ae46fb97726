#pragma once
// The navigation system: the stack of entered UI states, the focused state, and the two notifications
// through which screen behaviours open, close or lose focus.
//
//   uiSystem.ChangeState(&shopState);   // pushed, "screen_change" sent, behaviours react at once
//   uiSystem.OnBack();                  // removes the topmost popup, refocuses what is below
//
// Main thread only. Listeners run synchronously inside the change, so a listener that activates another
// state re-enters the system before the first change returns.
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/Node.h"
#include "foundation/Subscription.h"
#include "foundation/Systems.h"
#include "foundation/UIStateBase.h"

namespace kestro {

// A component type named in the UI configuration: switched off and on as a group in a behaviour's
// hierarchy.
struct ComponentType {
    std::type_index type = typeid(void);
    std::function<bool(const engine::Component&)> matches;
    // Adds a component of the type to a node (authoring aid; empty for types that need arguments).
    std::function<engine::Component&(engine::Node&)> add;

    template <class T>
    static ComponentType Of() {
        ComponentType t{typeid(T),
                        [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
                        nullptr};
        if constexpr (std::is_default_constructible_v<T>)
            t.add = [](engine::Node& n) -> engine::Component& { return n.AddComponent<T>(); };
        return t;
    }
};

class QuelloryGameConfig_UI : public Asset {
  public:
    std::vector<ComponentType> componentsToDeactivate;
    std::vector<ComponentType> componentsToDeactivateBeforeTransition;
    std::vector<ComponentType> componentsToDeactivateOnFocusLost;
    // Root states: entering one clears the stack first.
    std::vector<UIStateBase*> resetHistoryForStates;
    bool removeStateLoops = false;
};

class UISystem : public QuellorySystem_Configurable<QuelloryGameConfig_UI> {
  public:
    static constexpr const char* kConfigName = "GameConfig_UI";

    Required<UIStateBase> _emptyPopup{"_emptyPopup"};
    UIStateBase* _currentState = nullptr;
    std::vector<UIStateBase*> _states;
    // After every focus change: the new state and whether it is a popup.
    ListenerList<UIStateBase*, bool> onStateChanged;
    // After onStateChanged: the old state (may be null) and the new one.
    ListenerList<UIStateBase*, UIStateBase*> onStatesWillTransition;

    std::string configName() const override { return kConfigName; }

    UIStateBase* CurrentState() const { return _currentState; }
    UIStateBase* ActiveState() const { return _currentState; }
    UIStateBase* EmptyPopup() const { return _emptyPopup; }
    const std::vector<UIStateBase*>& States() const { return _states; }

    void ChangeState(UIStateBase* newState);
    void OnBack();
    void OnBackAll();
    void OnBack_Screen();
    void ClearAllPopups();
    void RemoveStateLoops();
    void InsertState(UIStateBase* state) { _states.push_back(state); }
    void InsertPopupState(UIStateBase* state) { _states.push_back(state); }
    void RemoveLastState();
    void RemoveLastPopupState();
    void RemoveStateIfExists(UIStateBase* state);
    bool ContainsState(const UIStateBase* state) const;
    UIStateBase* GetFocusedState() const { return _currentState; }
    bool IsFocusedStatePopup() const { return _currentState != _emptyPopup; }
    UIStateBase* GetLastPopup() const;
    int GetIndexLastUIState() const;
    int GetIndexLastUIStatePopup() const;

    void Initialize() override;
    void Reset() override;
    void Reload();

  private:
    void HandleStateChange(UIStateBase* newState, bool isBackMove);
    void RemovePopupEntries();
    bool RemoveOneLoop();
};

}  // namespace kestro
