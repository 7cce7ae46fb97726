#pragma once
// The bonus lines of the boards by player and card column, published through a reference asset by the
// setter beside the holder. A line is drawn along the six upper tiles of its column and filled as the
// column's bonus is celebrated.
#include <map>
#include <vector>

#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/ObjectReference.h"
#include "foundation/Reference.h"

namespace kestro {

struct BonusLine {
    engine::Image* image = nullptr;
    // Its fill amount draws the progress.
    engine::Image* fillImage = nullptr;
};

class UI_BonusLinesHolder : public engine::Component {
  public:
    using Lines = std::map<int, std::map<int, BonusLine>>;  // player -> card column -> line
    Lines lines;
    // Boards that exist side by side in one screen, each with its own lines: the board shown is the
    // one whose root is active, and its lines take precedence over `lines`.
    std::vector<std::pair<engine::Node*, Lines>> boards;

    // The line of the board shown, or null when it has none for that player and column.
    const BonusLine* Find(int playerIndex, int column) const {
        for (auto& [root, board] : boards)
            if (root && root->ActiveInHierarchy())
                if (const BonusLine* line = In(board, playerIndex, column)) return line;
        return In(lines, playerIndex, column);
    }
    bool WantsUpdate() const override { return false; }

  private:
    static const BonusLine* In(const Lines& lines, int playerIndex, int column) {
        auto player = lines.find(playerIndex);
        if (player == lines.end()) return nullptr;
        auto it = player->second.find(column);
        return it == player->second.end() || !it->second.fillImage ? nullptr : &it->second;
    }
};

class BonusLinesReference : public ObjectReference<UI_BonusLinesHolder*> {};

class BonusLinesReferenceSetter : public engine::Component {
  public:
    Required<BonusLinesReference> _bonusLinesReference{"_bonusLinesReference"};
    bool _useDestroy = true;
    void Awake() override {
        _bonusLinesReference->SetReference(GetNode().GetComponent<UI_BonusLinesHolder>());
    }
    void OnDestroy() override {
        if (_useDestroy) _bonusLinesReference->SetReference(nullptr);
    }
    bool WantsUpdate() const override { return false; }
};

// A text on the bonus label that scene bindings may set.
class UI_BonusAnimationScore : public engine::Component {
  public:
    Optional<engine::CanvasGroup> canvasGroup{"canvasGroup"};
    Required<engine::Text> _text{"_text"};
    void SetText(const std::string& text) { _text->SetText(text); }
    bool WantsUpdate() const override { return false; }
};

}  // namespace kestro
