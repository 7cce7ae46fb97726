#pragma once
// A pack view and the sub-views that draw its pack: each sub-view finds the nearest pack view above it
// and redraws when its screen opens.
//
//   pack node: UI_IAPPack (pack), UI_IAPPackActivator (hidden while the pack is switched off)
//     Name:   Text + UI_PackName            Amount: Text + UIText_IAPPackResourceAmount (dice)
//     More:   Text + UI_IAPMoreText         Price:  Text + UI_IAPPackPrice
//     DiceIcon, CoinsIcon: Image + UI_IAPPackResourceIcon (where each currency's fly-in starts)
#include <string>

#include "engine/scene/Graphic.h"
#include "foundation/Reference.h"
#include "foundation/TextCase.h"
#include "foundation/UIBehaviour_Component.h"

namespace kestro {

class IAPSystem_Pack;
class LocalizationSystem;
class Resource;

class UI_IAPPack : public engine::Component {
  public:
    Required<IAPSystem_Pack> pack{"pack"};
    bool WantsUpdate() const override { return false; }
};

// A sub-view: finds the nearest pack view above it once, also under a section that is switched off (the
// shop's other tab).
class UI_IAPPackSubView : public UIBehaviour_Component {
  public:
    UI_IAPPack* Parent();

  private:
    Optional<UI_IAPPack> _parent{"_parent"};
};

class UIText_IAPPackResourceAmount : public UI_IAPPackSubView {
  public:
    Required<Resource> _resource{"_resource"};
    // "{0}" stands for the amount; empty: the amount alone.
    std::string _context;
    bool _isContextLocalized = false;
    Optional<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    Required<engine::Text> _text{"_text"};

    void OnEnable() override { Redraw(); }
    void Activated() override;
    void Redraw();
};

// The amount of the pack's reward line number `_resourceIndex`, in `_context` ("{0}" stands for it).
class UI_IAPPack_ResourceAmount : public UI_IAPPackSubView {
  public:
    Required<engine::Text> _text{"_text"};
    std::string _context = "{0}";
    int _resourceIndex = 0;
    void Activated() override;
};

class UI_IAPMoreText : public UI_IAPPackSubView {
  public:
    Required<engine::Text> _text{"_text"};
    Required<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    void Activated() override;
};

// The pack's localized name, in the current language's replacement of the text's own font (the font
// the text had when it woke; a language without a replacement, or one the scene cannot find, keeps it).
class UI_PackName : public UI_IAPPackSubView {
  public:
    Required<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    TextCase _textCase = TextCase::AsIs;
    // The name of the text's font when it woke.
    std::string _defaultFont;
    Required<engine::Text> _text{"_text"};
    void Awake() override;
    void Activated() override;

  private:
    // The text's own font when it woke (null: the scene's), put back where no replacement applies.
    engine::Font* defaultFontOwn_ = nullptr;
};

// The store's price text of the pack.
class UI_IAPPackPrice : public UI_IAPPackSubView {
  public:
    Required<engine::Text> _text{"_text"};
    void Activated() override;
};

// A currency's icon on the pack view, shown exactly while the pack gives some of that currency; the
// buy button's fly-in of the currency starts from it.
class UI_IAPPackResourceIcon : public UI_IAPPackSubView {
  public:
    Required<Resource> _resource{"_resource"};
    void Activated() override;
};

// Shows the pack view exactly while its pack is on (remote "active").
class UI_IAPPackActivator : public UI_IAPPackSubView {
  public:
    void Activated() override;
};

}  // namespace kestro
