#pragma once
// Interactive controls: Button, Toggle (+ ToggleGroup), Slider and InputField, on a shared
// Selectable base. A control is interactable when its own flag is set and no canvas group above it
// turns interaction off; clicks on a non-interactable control are swallowed (see EventSystem.h).
//
//   auto& b = node.AddComponent<Button>();
//   Subscription c = b.onClick.Add([&] { ... });
//   b.interactable = false;
#include <string>

#include "engine/Subscription.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Graphic.h"

namespace kestro::engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool interactable = true;
    // Colour tint of the target graphic by state (none when targetGraphic is null or tint is off).
    Graphic* targetGraphic = nullptr;
    bool colorTint = false;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Own flag and every canvas group above (nearest first, up to one with ignoreParentGroups).
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void RemapReferences(const NodeMap& map) override;
    void LateUpdate() override;  // keeps the tint in step with interactable

  protected:
    void ApplyTint();
    bool pressed_ = false;
};

class Button : public ClonedComponent<Button, Selectable>, public IPointerClickHandler {
  public:
    ListenerList<> onClick;
    void OnPointerClick(PointerEventData&) override;
    // A click as the player would make it: nothing when not running or not interactable.
    void Press();
};

class ToggleGroup;

class Toggle : public ClonedComponent<Toggle, Selectable>, public IPointerClickHandler {
  public:
    // The checkmark node, shown while on.
    Node* graphic = nullptr;
    ToggleGroup* group = nullptr;
    ListenerList<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(PointerEventData&) override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const NodeMap& map) override;

  private:
    void Set(bool on, bool notify);
    bool isOn_ = false;
};

class ToggleGroup : public ClonedComponent<ToggleGroup> {
  public:
    bool allowSwitchOff = false;
    bool WantsUpdate() const override { return false; }
    // Turns the other toggles of the group off (called when one turns on).
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;
    bool AnyOtherOn(const Toggle* except) const;
    void Register(Toggle& t);
    void Unregister(Toggle& t);

  private:
    std::vector<Toggle*> toggles_;
};

class Slider : public ClonedComponent<Slider, Selectable>, public IDragHandler, public IBeginDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    // The fill rectangle (its anchorMax follows the value) and the handle (its anchors follow it).
    Node* fillRect = nullptr;
    Node* handleRect = nullptr;
    ListenerList<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData&) override;
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData&) override;
    void RemapReferences(const NodeMap& map) override;

  private:
    void Set(float v, bool notify);
    void FromPointer(const PointerEventData& e);
    void UpdateVisuals();
    float value_ = 0;
};

class InputField : public ClonedComponent<InputField, Selectable>,
                   public IPointerClickHandler,
                   public ITextInputHandler {
  public:
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;  // shown while the text is empty
    int characterLimit = 0;       // code points; 0: none
    ListenerList<std::string> onValueChanged;
    ListenerList<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData&) override;
    void OnTextInput(const std::string& utf8) override;
    void OnKeyDown(Key key) override;
    void OnDeselect() override;
    void OnDisable() override;
    void RemapReferences(const NodeMap& map) override;

  private:
    void Refresh();
    std::string text_;
    bool focused_ = false;
};

}  // namespace kestro::engine
