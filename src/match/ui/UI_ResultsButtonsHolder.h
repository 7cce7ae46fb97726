#pragma once
// The score-card cells by player and key, so that animations elsewhere can fly to a cell. The holder is
// published through a reference asset by the setter beside it.
#include <map>
#include <unordered_map>

#include "dice/DiceCombinationData.h"
#include "engine/scene/Node.h"
#include "foundation/ObjectReference.h"

namespace kestro {

class UI_ResultsButtonsHolder : public engine::Component {
  public:
    std::map<int, std::unordered_map<DiceCombinationData, engine::Node*>> resultButtons;
    // The cell's node, or null when the board has none for that player and key.
    engine::Node* Find(int playerIndex, const DiceCombinationData& key) const {
        auto player = resultButtons.find(playerIndex);
        if (player == resultButtons.end()) return nullptr;
        auto it = player->second.find(key);
        return it == player->second.end() ? nullptr : it->second;
    }
    bool WantsUpdate() const override { return false; }
};

class ResultsButtonsReference : public ObjectReference<UI_ResultsButtonsHolder*> {};

class ResultsButtonsReferenceSetter : public engine::Component {
  public:
    Required<ResultsButtonsReference> _resultsButtonsReference{"_resultsButtonsReference"};
    bool _useDestroy = true;
    void Awake() override {
        _resultsButtonsReference->SetReference(GetNode().GetComponent<UI_ResultsButtonsHolder>());
    }
    void OnDestroy() override {
        if (_useDestroy) _resultsButtonsReference->SetReference(nullptr);
    }
    bool WantsUpdate() const override { return false; }
};

}  // namespace kestro
