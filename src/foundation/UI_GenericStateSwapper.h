#pragma once
// Shows the objects of one enumerated state and hides those of the others (a character's poses, the nodes
// of an offer).
//
//   UI_GenericStateSwapper<Pose, Node*> swapper;
//   swapper._states = {{Pose::Idle, {idle}}, {Pose::Wave, {wave, hand}}};
//   swapper.SetState(Pose::Wave);   // every listed object hidden, then those of Wave shown
//
// Object is anything with SetActive(bool) through `->` (a node pointer of the scene layer).
#include <map>
#include <stdexcept>
#include <vector>

namespace kestro {

template <class TState, class Object>
class UI_GenericStateSwapper {
  public:
    std::map<TState, std::vector<Object>> _states;

    virtual ~UI_GenericStateSwapper() = default;

    TState CurrentState() const { return _currentState; }
    void SetState(TState state) {
        _currentState = state;
        ShowHideStateObjects();
    }
    // An object listed under the current and another state ends shown; a state without an entry hides all.
    void ShowHideStateObjects() {
        for (auto& [state, objects] : _states)
            for (auto& o : objects)
                if (o) o->SetActive(false);
        if (auto* current = FindStateObjects(_currentState))
            for (auto& o : *current)
                if (o) o->SetActive(true);
    }
    // The objects of a state; a state without an entry is an authoring error (std::out_of_range).
    const std::vector<Object>& GetStateObjects(TState state) const { return _states.at(state); }
    // The same without the error: null when the state has no entry.
    const std::vector<Object>* FindStateObjects(TState state) const {
        auto it = _states.find(state);
        return it == _states.end() ? nullptr : &it->second;
    }

  protected:
    TState _currentState{};
};

}  // namespace kestro
