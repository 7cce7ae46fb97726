#pragma once
// Drawable components: Graphic (colour, raycast target), Image (sprite, fill, material values) and
// Text (a string drawn and measured with a real font).
//
//   auto& img = node.AddComponent<Image>();
//   img.color = {1, 0, 0, 0.5f};
//   img.type = Image::Type::Filled; img.fillAmount = 0.3f;
//   auto& txt = label.AddComponent<Text>();
//   txt.SetText("Play"); txt.fontSize = 48; txt.alignment = TextAnchor::MiddleCenter;
//   float w = txt.PreferredWidth();       // true width with the scene's font
#include <map>
#include <memory>
#include <string>

#include "engine/Font.h"
#include "engine/ImageData.h"
#include "engine/scene/Node.h"

namespace kestro::engine {

// A picture to draw: shared pixel data plus the part of it to use (whole image when `rect` is empty).
struct Sprite {
    std::string name;
    std::shared_ptr<const ImageData> image;
    Rect rect;  // pixels, y down, within the image
    // Bumped when the pixels change in place, so backends refresh their cached texture.
    uint64_t version = 0;
};

class Image;
class Text;

class Graphic : public Component {
  public:
    // The graphic as an Image or a Text (null when it is not one), without a type test: drawing asks
    // this of every graphic every frame.
    Image* AsImage();
    Text* AsText();
    Color color = Color::White();
    // A state tint (a button's pressed or disabled look) multiplied with `color` when drawn, so the tint
    // never replaces the colour the screen gave the graphic.
    Color tint = Color::White();
    Color DrawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
    bool raycastTarget = true;
    bool WantsUpdate() const override { return false; }

  protected:
    enum class Kind : uint8_t { Other, Image, Text };
    explicit Graphic(Kind kind = Kind::Other) : kind_(kind) {}

  private:
    Kind kind_;
};

class Image : public ClonedComponent<Image, Graphic> {
  public:
    Image() : ClonedComponent(Kind::Image) {}
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    std::shared_ptr<Sprite> sprite;  // null: a plain rectangle of `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 top
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Named material values (shader parameters a designer animates); unknown names read `fallback`.
    void SetMaterialFloat(const std::string& name, float value) { materialFloats_[name] = value; }
    float GetMaterialFloat(const std::string& name, float fallback = 0) const {
        auto it = materialFloats_.find(name);
        return it == materialFloats_.end() ? fallback : it->second;
    }
    const std::map<std::string, float>& MaterialFloats() const { return materialFloats_; }
    // Sets the node's size to the sprite's pixel size.
    void SetNativeSize();

  private:
    std::map<std::string, float> materialFloats_;
};

class Text : public ClonedComponent<Text, Graphic> {
  public:
    Text() : ClonedComponent(Kind::Text) {}
    enum class Overflow { Overflow, Truncate, Ellipsis };
    const std::string& text() const { return text_; }
    void SetText(std::string value) {
        if (value == text_) return;
        text_ = std::move(value);
        ++version_;
    }
    float fontSize = 36;   // canvas units
    Font* font = nullptr;  // null: the scene's default font
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    Overflow overflow = Overflow::Overflow;
    // Shrinks the size (down to fontSizeMin) until the text fits its rectangle.
    bool autoSize = false;
    float fontSizeMin = 10;

    // The font used (own, else the scene's, else the built-in approximate one).
    Font& UsedFont() const;
    // Width of the text on one line and height of its lines, at `fontSize`.
    float PreferredWidth() const;
    float PreferredHeight() const;
    // The laid-out lines in the node's current rectangle (wrapping, auto size, overflow applied).
    const TextLayout& Layout() const;
    // The font size Layout() settles on (differs from fontSize with autoSize).
    float EffectiveFontSize() const;

  private:
    // What a measurement was made from: it is reused while all of it stays the same.
    struct Inputs {
        const Font* font = nullptr;
        uint64_t version = 0;
        float fontSize = 0, lineSpacing = 0, fontSizeMin = 0, width = 0, height = 0;
        bool bold = false, wrap = false, autoSize = false;
        Overflow overflow = Overflow::Overflow;
        bool operator==(const Inputs&) const = default;
    };
    Inputs CurrentInputs(const Font& f, bool withRect) const;
    std::string text_;
    uint64_t version_ = 0;  // bumped whenever the string changes
    mutable bool widthValid_ = false, heightValid_ = false, layoutValid_ = false;
    mutable Inputs widthInputs_, heightInputs_, layoutInputs_;
    mutable float width_ = 0, height_ = 0;
    mutable TextLayout layout_;
};

inline Image* Graphic::AsImage() {
    return kind_ == Kind::Image ? static_cast<Image*>(this) : nullptr;
}
inline Text* Graphic::AsText() {
    return kind_ == Kind::Text ? static_cast<Text*>(this) : nullptr;
}

}  // namespace kestro::engine
