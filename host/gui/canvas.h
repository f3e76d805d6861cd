#pragma once
// Canvas UI built from scene objects. A Canvas is a screen overlay; the objects below it carry
// a RectTransform (their rectangle relative to the parent's) and the elements: Image, Text,
// Button and Slider. Canvas units are pixels times the canvas scale; y runs upwards as on the
// screen. Canvases draw over the immediate-mode GUI, in sortingOrder (then creation order),
// and the element drawn last under the pointer takes it.
#include <memory>
#include <string>

#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/gui/gui_types.h"
#include "host/gui/ui_event.h"
#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/math/vector.h"
#include "host/render/texture.h"

namespace host {

class Canvas : public Behaviour {
public:
    static constexpr const char* typeName = "Canvas";
    static void Reflect(TypeBuilder<Canvas>& t) {
        t.field("sortingOrder", &Canvas::sortingOrder);
        t.field("referenceResolution", &Canvas::referenceResolution);
        t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        t.field("scaleFactor", &Canvas::scaleFactor);
    }

    int sortingOrder = 0;
    // When set (both above 0), the canvas scales with the screen as if it were laid out at this
    // resolution: by the width's ratio (match 0), the height's (match 1) or a blend between.
    Vector2 referenceResolution;
    float matchWidthOrHeight = 0;
    float scaleFactor = 1; // used when there is no reference resolution

    // Screen pixels per canvas unit.
    float scale() const;
    void OnEnable() override;
};

// A UI element's rectangle: anchors (fractions of the parent's rectangle) and an offset. With
// equal anchors the element has the size sizeDelta; with spread anchors sizeDelta is added to
// the anchored span. The pivot (fractions of the element) sits at the anchor point plus
// anchoredPosition, plus the object's local x and y.
class RectTransform : public Component {
public:
    static constexpr const char* typeName = "RectTransform";
    static void Reflect(TypeBuilder<RectTransform>& t) {
        t.field("anchorMin", &RectTransform::anchorMin);
        t.field("anchorMax", &RectTransform::anchorMax);
        t.field("pivot", &RectTransform::pivot);
        t.field("anchoredPosition", &RectTransform::anchoredPosition);
        t.field("sizeDelta", &RectTransform::sizeDelta);
    }

    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // The element's rectangle in canvas units relative to the parent's rectangle.
    Rect layout(const Rect& parent) const;
    // The rectangle in screen pixels (origin bottom-left) at the last canvas layout.
    Rect screenRect;
};

class Image : public Behaviour {
public:
    static constexpr const char* typeName = "Image";
    static void Reflect(TypeBuilder<Image>& t) {
        t.field("sprite", &Image::sprite);
        t.field("color", &Image::color);
        t.field("preserveAspect", &Image::preserveAspect);
        t.field("raycastTarget", &Image::raycastTarget);
        t.field("border", &Image::border);
    }

    std::shared_ptr<Texture> sprite; // none: a plain rectangle of the colour
    Color color = Color::white();
    bool preserveAspect = false;
    bool raycastTarget = true;
    Vector4 border; // left, bottom, right, top pixels kept unstretched (nine slices) when set
};

class Text : public Behaviour {
public:
    static constexpr const char* typeName = "Text";
    static void Reflect(TypeBuilder<Text>& t) {
        t.field("text", &Text::text);
        t.field("fontSize", &Text::fontSize);
        t.field("fontStyle", &Text::fontStyle);
        t.field("color", &Text::color);
        t.field("alignment", &Text::alignment);
        t.field("wordWrap", &Text::wordWrap);
        t.field("raycastTarget", &Text::raycastTarget);
    }

    std::string text;
    int fontSize = 14; // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    bool raycastTarget = false; // texts let presses through to what lies under them
};

// Colour tints of a pressable element, multiplied into its target image.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Behaviour {
public:
    static constexpr const char* typeName = "Button";
    static void Reflect(TypeBuilder<Button>& t) {
        t.field("interactable", &Button::interactable);
        t.field("normalColor", &Button::normalColor);
        t.field("highlightedColor", &Button::highlightedColor);
        t.field("pressedColor", &Button::pressedColor);
        t.field("disabledColor", &Button::disabledColor);
        t.field("targetGraphic", &Button::targetGraphic);
        t.field("onClick", &Button::onClick);
    }

    bool interactable = true;
    Color normalColor = ColorBlock{}.normalColor, highlightedColor = ColorBlock{}.highlightedColor,
          pressedColor = ColorBlock{}.pressedColor, disabledColor = ColorBlock{}.disabledColor;
    Ref<Image> targetGraphic; // empty: the image on the same object
    UiEvent<> onClick;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Clicks the button as a tap would (when interactable).
    void Press();
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
template <>
struct EnumNames<SliderDirection> {
    static constexpr std::pair<const char*, SliderDirection> values[] = {
        {"LeftToRight", SliderDirection::LeftToRight},
        {"RightToLeft", SliderDirection::RightToLeft},
        {"BottomToTop", SliderDirection::BottomToTop},
        {"TopToBottom", SliderDirection::TopToBottom}};
};

// A value in [minValue, maxValue] set by dragging along the slider. The fill's anchors and the
// handle's follow the value; a slider with neither draws a track, a fill and a knob of its own.
class Slider : public Behaviour {
public:
    static constexpr const char* typeName = "Slider";
    static void Reflect(TypeBuilder<Slider>& t) {
        t.field("value", &Slider::value_);
        t.field("minValue", &Slider::minValue);
        t.field("maxValue", &Slider::maxValue);
        t.field("wholeNumbers", &Slider::wholeNumbers);
        t.field("interactable", &Slider::interactable);
        t.field("direction", &Slider::direction);
        t.field("fillRect", &Slider::fillRect);
        t.field("handleRect", &Slider::handleRect);
        t.field("onValueChanged", &Slider::onValueChanged);
    }

    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect, handleRect;
    UiEvent<float> onValueChanged;

    float value() const;
    // Clamped to the range (and rounded for whole numbers); onValueChanged runs when it changes.
    void setValue(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

private:
    float value_ = 0;
};

} // namespace host
