/*
 * Draws one pack's name, price, amounts and icons through small sub-views that share the pack held
 * by the view above them. Each sub-view looks that view up through a cached search and redraws
 * when activated. Where the view or its pack is not found, the sub-view stops early and leaves its
 * designed look as it was.
 */
#include "monetisation/UI_IAPPack.h"

#include "engine/scene/Scene.h"
#include "foundation/FailSoft.h"
#include "foundation/Localization.h"
#include "foundation/LocalizationFormatter.h"
#include "monetisation/IAPSystem_Pack.h"

namespace kestro {

namespace {
std::string Format(const std::string& format, const std::string& value) {
    std::string text = format;
    // Replaces the first "{0}" only: "{0} dice" with 50 becomes "50 dice". A format without it
    // comes back unchanged.
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}
}  // namespace

UI_IAPPack* UI_IAPPackSubView::Parent() {
    // Only a successful search is cached; after a failed one the next call searches again.
    if (!_parent) _parent = GetNode().GetComponentInParent<UI_IAPPack>(true);
    return _parent;
}

void UIText_IAPPackResourceAmount::Activated() {
    UIBehaviour_Component::Activated();
    Redraw();
}

void UIText_IAPPackResourceAmount::Redraw() {
    UI_IAPPack* view = Parent();
    if (KESTRO_FAIL_SOFT(!view || !view->pack, *this)) return;
    const std::string n = std::to_string(view->pack->AmountOf(*_resource));
    if (_context.empty()) {
        _text->SetText(n);
        return;
    }
    std::string context = _context;
    // The translation must itself carry "{0}", since the amount is put in afterwards. With no
    // localization system the raw context serves as the format.
    if (_isContextLocalized && _localizationSystem) context = _localizationSystem->Localize(context);
    _text->SetText(Format(context, n));
}

void UI_IAPPack_ResourceAmount::Activated() {
    UIBehaviour_Component::Activated();
    UI_IAPPack* view = Parent();
    if (KESTRO_FAIL_SOFT(!view || !view->pack, *this)) return;
    const auto& lines = view->pack->Rewards();
    // A line the pack does not have is a layout's mistake: logged, the designed text stays.
    if (KESTRO_FAIL_SOFT(_resourceIndex < 0 || size_t(_resourceIndex) >= lines.size(), *this)) return;
    _text->SetText(Format(_context, std::to_string(lines[size_t(_resourceIndex)].amount)));
}

void UI_IAPMoreText::Activated() {
    UIBehaviour_Component::Activated();
    UI_IAPPack* view = Parent();
    if (KESTRO_FAIL_SOFT(!view || !view->pack, *this)) return;
    // Only this pack type carries a percentage. Other packs count as 0, which hides the node, as
    // does a configured 0.
    auto* kestro = dynamic_cast<IAP_PackWithNoAdsConfigurableKestro*>(&*view->pack);
    const int p = kestro ? kestro->morePercentage : 0;
    GetNode().SetActive(p > 0);
    _text->SetText(std::to_string(p) + "% " + _localizationSystem->Localize("more", TextCase::Capitalized));
}

void UI_PackName::Awake() {
    // Both values are taken before the first redraw, which may overwrite the text's font; read
    // later, a replacement could pass for the default. The own font may be null while the font in
    // use still has a name, hence two fields.
    defaultFontOwn_ = _text->font;
    _defaultFont = std::string(_text->UsedFont().Name());
    Parent();
}

void UI_PackName::Activated() {
    UIBehaviour_Component::Activated();
    UI_IAPPack* view = Parent();
    if (KESTRO_FAIL_SOFT(!view || !view->pack, *this)) return;
    const std::string font = _localizationSystem->GetFont(_defaultFont);
    // Null stands for no replacement, whether the language keeps the default name or the scene
    // lacks the named font. Line by line below, null leads back to the text's own font, so
    // returning to the first language undoes an earlier replacement.
    engine::Font* replacement = font == _defaultFont ? nullptr : GetScene()->FindFont(font);
    // A table naming a font the game does not have: logged, the default font stays.
    (void)KESTRO_FAIL_SOFT(font != _defaultFont && !replacement, *this);
    _text->font = replacement ? replacement : defaultFontOwn_;
    _text->SetText(_localizationSystem->Localize(view->pack->Locale(), _textCase));
}

void UI_IAPPackPrice::Activated() {
    UIBehaviour_Component::Activated();
    UI_IAPPack* view = Parent();
    if (KESTRO_FAIL_SOFT(!view || !view->pack, *this)) return;
    _text->SetText(view->pack->LocalizedPriceString());
}

void UI_IAPPackResourceIcon::Activated() {
    UIBehaviour_Component::Activated();
    UI_IAPPack* view = Parent();
    if (KESTRO_FAIL_SOFT(!view || !view->pack, *this)) return;
    // Tested on each activation, so the icon returns if the pack gives this resource again.
    GetNode().SetActive(view->pack->AmountOf(*_resource) > 0);
}

void UI_IAPPackActivator::Activated() {
    UIBehaviour_Component::Activated();
    UI_IAPPack* view = Parent();
    if (KESTRO_FAIL_SOFT(!view || !view->pack, *this)) return;
    auto* configured = dynamic_cast<IAP_PackConfigurableGeneric*>(&*view->pack);
    // A pack that is not remotely configured has no switch: a configuration error, shown as it is.
    if (KESTRO_FAIL_SOFT(!configured, *this)) return;
    // A pack the store does not price cannot be bought: hidden like one switched off.
    const bool on = configured->IsActive() && !configured->LocalizedPriceString().empty();
    // Switches the whole pack view, not just this node, and only when its state differs.
    if (view->GetNode().ActiveSelf() != on) view->GetNode().SetActive(on);
}

}  // namespace kestro
