// Canvas, graphics and controls: the small bodies of the widget classes.
#include <algorithm>
#include <cmath>

#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Selectable.h"

namespace kestro::engine {

bool Canvas::IsRootCanvas() const {
    // The walk begins at the parent, because the node's own canvas would otherwise count against
    // itself.
    for (const Node* p = GetNode().Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

// ---- Image / Text --------------------------------------------------------------------------

void Image::SetNativeSize() {
    if (!sprite || !sprite->image) return;
    // An empty sprite rectangle stands for the whole image.
    Vec2 size = sprite->rect.Empty() ? Vec2{float(sprite->image->width), float(sprite->image->height)}
                                     : sprite->rect.Size();
    Transform().sizeDelta = size;
}

namespace {
ApproximateFont& FallbackFont() {
    static ApproximateFont font;  // stateless stand-in, safe to share
    return font;
}
}  // namespace

Font& Text::UsedFont() const {
    // Own font first, then the scene's default, then the shared fallback, so callers get a usable
    // reference even outside a scene.
    if (font) return *font;
    if (Scene* s = GetScene(); s && s->DefaultFont()) return *s->DefaultFont();
    return FallbackFont();
}

Text::Inputs Text::CurrentInputs(const Font& f, bool withRect) const {
    // Builds the key by which the measuring methods recognise a cached result. The text itself is
    // not in it: version_ stands for it and has to change whenever text_ does. Without withRect
    // the rectangle fields keep their defaults, so resizing the node does not discard a preferred
    // size.
    Inputs in;
    in.font = &f;
    in.version = version_;
    in.fontSize = fontSize;
    in.bold = bold;
    in.wrap = wrap;
    in.lineSpacing = lineSpacing;
    if (withRect) {
        in.autoSize = autoSize;
        in.fontSizeMin = fontSizeMin;
        in.overflow = overflow;
        in.width = GetNode().rect.LocalRect().width;
        in.height = GetNode().rect.LocalRect().height;
    }
    return in;
}

float Text::PreferredWidth() const {
    Font& f = UsedFont();
    Inputs in = CurrentInputs(f, false);
    in.wrap = false;
    in.lineSpacing = 0;  // the width reads neither
    if (widthValid_ && in == widthInputs_) return width_;
    float w = 0;
    size_t start = 0;
    // Widest explicit line.
    while (start <= text_.size()) {
        // A trailing newline still yields a last, empty line: for "ab\n" the second pass starts at
        // 3, equal to the size, measures "" and leaves the loop.
        size_t nl = text_.find('\n', start);
        std::string_view line(text_.data() + start, (nl == std::string::npos ? text_.size() : nl) - start);
        w = std::max(w, f.MeasureWidth(line, fontSize, bold));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    widthInputs_ = in;
    widthValid_ = true;
    width_ = w;
    return w;
}

float Text::PreferredHeight() const {
    Font& f = UsedFont();
    Inputs in = CurrentInputs(f, false);
    // The width matters to the height only when lines wrap, so it joins the key only then;
    // unwrapped text keeps its cached height through a resize.
    if (wrap) in.width = GetNode().rect.Width();
    if (heightValid_ && in == heightInputs_) return height_;
    TextLayoutOptions o;
    o.wrap = wrap;
    o.maxWidth = wrap ? GetNode().rect.Width() : 0;
    o.lineSpacing = lineSpacing;
    o.bold = bold;
    heightInputs_ = in;
    heightValid_ = true;
    height_ = LayoutText(f, text_, fontSize, o).height;
    return height_;
}

const TextLayout& Text::Layout() const {
    Font& f = UsedFont();
    Inputs in = CurrentInputs(f, true);
    // The returned reference points at the cache, so a later call with changed inputs overwrites
    // what it refers to.
    if (layoutValid_ && in == layoutInputs_) return layout_;
    layoutInputs_ = in;
    layoutValid_ = true;
    const auto& r = GetNode().rect.LocalRect();
    TextLayoutOptions o;
    o.wrap = wrap;
    o.maxWidth = wrap ? r.width : 0;
    o.lineSpacing = lineSpacing;
    o.bold = bold;
    float size = fontSize;
    if (autoSize) {
        // Largest size (whole steps) at which the text fits the rectangle.
        for (; size > fontSizeMin; size -= 1) {
            TextLayout l = LayoutText(f, text_, size, o);
            // The small tolerance keeps rounding errors from rejecting a size that fits exactly. A
            // fit returns here, before the overflow handling below.
            if (l.width <= r.width + 0.01f && l.height <= r.height + 0.01f) return layout_ = std::move(l);
        }
        // Nothing fitted. With fontSize 20 and a minimum of 17.5 the loop tries 20, 19 and 18 and
        // stops at 17, which is raised to 17.5 here. A fontSize below the minimum skips the loop
        // and is raised too.
        size = std::max(size, fontSizeMin);
    }
    if (overflow != Overflow::Overflow) {
        o.maxHeight = r.height;
        o.ellipsis = overflow == Overflow::Ellipsis;
        // Unwrapped text had no width limit up to here, but cutting it off needs one.
        if (!wrap) o.maxWidth = r.width;
    }
    return layout_ = LayoutText(f, text_, size, o);
}

float Text::EffectiveFontSize() const {
    // Reads the size from the layout, so a stale layout is computed first.
    return Layout().fontSize;
}

// ---- Selectable ----------------------------------------------------------------------------

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the control's own node, so a group sitting beside the control counts as well.
    for (const Node* n = &GetNode(); n; n = n->Parent()) {
        for (auto& c : n->Components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            // A disabled group has no say at all: neither its interactable nor its
            // ignoreParentGroups is read.
            if (!g || !g->IsActiveAndEnabled()) continue;
            if (!g->interactable) return false;
            // Ends the walk with a yes, so a blocking group further up no longer matters to this
            // control.
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

void Selectable::ApplyTint() {
    if (!colorTint || !targetGraphic) return;
    // Disabled wins over pressed, so a control turned off while held down shows the disabled
    // colour.
    targetGraphic->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Clears without asking IsInteractable; otherwise a control turned off during a press would
    // stay pressed.
    pressed_ = false;
    ApplyTint();
}

void Selectable::LateUpdate() {
    // Polled because a group further up can change the answer without this control being told.
    if (colorTint) ApplyTint();
}

void Selectable::RemapReferences(const NodeMap& map) {
    if (targetGraphic) {
        // The map works on nodes, so the graphic is looked up again on the mapped node. A node
        // that maps to itself or to nothing leaves the reference alone.
        Node* n = map.Map(&targetGraphic->GetNode());
        if (n && n != &targetGraphic->GetNode()) targetGraphic = n->GetComponent<Graphic>();
    }
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

// ---- Toggle --------------------------------------------------------------------------------

void Toggle::Set(bool on, bool notify) {
    // Setting the present state again has no effect and raises no event.
    if (isOn_ == on) return;
    // The refusal applies to notifying changes; SetIsOnWithoutNotify(false) can leave a strict
    // group with no toggle on.
    if (!on && group && !group->allowSwitchOff && notify) {
        // The one toggle that is on in a strict group stays on.
        if (!group->AnyOtherOn(this)) return;
    }
    // Must be stored before the group is told. When B is switched on while A is on, the group
    // calls A's SetIsOn(false), and A gives way only because AnyOtherOn already finds B on. A's
    // event is therefore raised before B's.
    isOn_ = on;
    if (graphic) graphic->SetActive(on);
    // The others are switched off through SetIsOn, so their listeners are called even if this
    // toggle was set without notify.
    if (on && group) group->NotifyToggleOn(*this);
    if (notify) onValueChanged.Raise(on);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    // Membership lasts while the toggle is enabled, so a disabled one does not count in the
    // group's queries.
    if (group) group->Register(*this);
    if (graphic) graphic->SetActive(isOn_);
}

void Toggle::OnDisable() {
    if (group) group->Unregister(*this);
}

void Toggle::RemapReferences(const NodeMap& map) {
    Selectable::RemapReferences(map);
    graphic = map.Map(graphic);
    if (group) {
        Node* n = map.Map(&group->GetNode());
        if (n != &group->GetNode()) group = n->GetComponent<ToggleGroup>();
    }
}

void ToggleGroup::Register(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}
void ToggleGroup::Unregister(Toggle& t) {
    std::erase(toggles_, &t);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Switching a toggle off runs listeners, and these may enable or disable toggles and so alter
    // toggles_ during the loop; the copy keeps the iteration valid.
    auto copy = toggles_;
    for (Toggle* t : copy)
        if (t != &toggle && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyOtherOn(const Toggle* except) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [except](Toggle* t) { return t != except && t->isOn(); });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

// ---- Slider --------------------------------------------------------------------------------

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also holds for a range that runs downwards: from 10 to 0, a value of 7.5 gives -2.5 / -10 =
    // 0.25.
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(minValue, maxValue, Clamp01(t)));
}
void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    // std::clamp requires ordered bounds, and minValue may be the larger one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp unchanged; infinities of either sign end up at the lower
    // bound as well.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, since the range or direction may have been altered since
    // the last call.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(v);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    // Writes the anchor along the slider's axis and leaves the other axis as it was laid out. At t
    // = 0.3, LeftToRight fills 0 to 0.3 with the handle at 0.3; RightToLeft fills 0.7 to 1 with
    // the handle at 0.7.
    auto set = [&](Vec2& v, float x) { (axis ? v.y : v.x) = x; };
    if (fillRect) {
        auto& r = fillRect->rect;
        set(r.anchorMin, reversed ? 1 - t : 0);
        set(r.anchorMax, reversed ? 1 : t);
    }
    if (handleRect) {
        auto& r = handleRect->rect;
        float h = reversed ? 1 - t : t;
        set(r.anchorMin, h);
        set(r.anchorMax, h);
    }
}

void Slider::FromPointer(const PointerEventData& e) {
    Scene* s = GetScene();
    if (!s) return;
    bool ok = false;
    Affine2 inv = GetNode().rect.World().Inverse(&ok);
    // A transform without an inverse, such as a scale of zero, gives no position, so the value
    // stays.
    if (!ok) return;
    Vec2 local = inv.Apply(e.WorldPosition(*s));
    const auto& r = GetNode().rect.LocalRect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                       : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    // A pointer dragged past either end holds the slider at that end.
    t = Clamp01(t);
    // Undoes the mirroring of UpdateVisuals: for TopToBottom, a pointer at 0.8 of the height gives
    // 0.2.
    SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The value jumps to the pressed point at once, without waiting for a drag.
    if (IsInteractable()) FromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FromPointer(e);
}

void Slider::RemapReferences(const NodeMap& map) {
    Selectable::RemapReferences(map);
    fillRect = map.Map(fillRect);
    handleRect = map.Map(handleRect);
}

// ---- InputField ----------------------------------------------------------------------------

void InputField::SetTextWithoutNotify(std::string value) {
    if (characterLimit > 0) {
        // Cutting by code points keeps multi-byte characters whole: "héllo" with a limit of 2
        // becomes "hé", which is three bytes.
        std::u32string cps = DecodeUtf8(value);
        if (cps.size() > size_t(characterLimit)) value = EncodeUtf8(cps.substr(0, size_t(characterLimit)));
    }
    text_ = std::move(value);
    Refresh();
}

void InputField::SetText(std::string value) {
    std::string before = text_;
    SetTextWithoutNotify(std::move(value));
    // Compared after the limit was applied, so a value cut back to the old text raises nothing.
    if (text_ != before) onValueChanged.Raise(text_);
}

void InputField::Refresh() {
    if (textComponent) textComponent->SetText(text_);
    if (placeholder) placeholder->GetNode().SetActive(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    if (Scene* s = GetScene()) s->Events().SetSelected(&GetNode());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection is touched: should that lead to OnDeselect, it returns early
    // and onEndEdit is not raised twice.
    focused_ = false;
    // If another node has been selected meanwhile, its selection is left alone.
    if (Scene* s = GetScene(); s && s->Events().Selected() == &GetNode()) s->Events().SetSelected(nullptr);
    onEndEdit.Raise(text_);
}

void InputField::OnDeselect() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Raise(text_);
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused_) return;
    std::string next = text_;
    // Control characters never enter the text (a pasted newline ends nothing either).
    for (char32_t cp : DecodeUtf8(utf8))
        if (cp >= 0x20 && cp != 0x7F) AppendUtf8(next, cp);
    // The new characters stand at the end, so the cut drops those: limit 5, "abcd" plus "xyz"
    // gives "abcdx". In a full field the text comes out unchanged and SetText stays silent.
    if (characterLimit > 0 && CountUtf8(next) > size_t(characterLimit)) {
        std::u32string cps = DecodeUtf8(next);
        next = EncodeUtf8(cps.substr(0, size_t(characterLimit)));
    }
    SetText(std::move(next));
}

void InputField::OnKeyDown(Key key) {
    if (!focused_) return;
    if (key == Key::Backspace && !text_.empty()) {
        std::string next = text_;
        // Removes a whole code point rather than a byte, which keeps the text valid UTF-8.
        PopBackUtf8(next);
        SetText(std::move(next));
    } else if (key == Key::Return || key == Key::Escape) {
        // Both keys end the edit the same way; Escape does not bring back the earlier text.
        DeactivateInputField();
    }
}

void InputField::RemapReferences(const NodeMap& map) {
    Selectable::RemapReferences(map);
    auto remapText = [&](Text*& t) {
        if (!t) return;
        // As with the tint graphic, the text is found again through its node; one whose node maps
        // to itself is kept.
        Node* n = map.Map(&t->GetNode());
        if (n != &t->GetNode()) t = n->GetComponent<Text>();
    };
    remapText(textComponent);
    remapText(placeholder);
}

}  // namespace kestro::engine
