#pragma once
// The text base: a component that owns the text renderer on its own node.
#include <string>

#include "engine/scene/Graphic.h"
#include "foundation/Reference.h"

namespace kestro {

class TextElement : public engine::Component {
  public:
    engine::Text* ThisText() {
        if (!_text) _text = GetNode().GetComponent<engine::Text>();
        return _text;
    }
    virtual void SetText(const std::string& text) {
        if (auto* t = ThisText()) t->SetText(text);
    }
    bool WantsUpdate() const override { return false; }

  private:
    Optional<engine::Text> _text{"_text"};
};

}  // namespace kestro
