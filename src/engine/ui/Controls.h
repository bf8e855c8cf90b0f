#pragma once

#include "engine/base/Signal.h"
#include "engine/ui/Element.h"

namespace varnock::ui {

class Text;

// Makes its rectangle clickable. It draws nothing itself: give it a Box, an Image or a Text, as children or beside it.
class Button : public Widget<Button> {
public:
    Signal<> onClick;

    bool interactable = true;
    bool sinks = true;              // while pressed; turn it off for a backdrop
    bool greysWhenDisabled = true;  // while not interactable
    std::string sound;              // handed to Canvases::onSound at every click

private:
    void Apply(Inherited& inherited, const Area& area) override;
    bool TakesPress() const override { return true; }
    void OnPress(const PointerEvent&) override;
    void OnRelease(const PointerEvent&, bool isClick) override;

    bool isPressed = false;
    double changedAt = -1;  // real time
};

// Reports raw touches on its rectangle. Every onDown is followed by one onUp, wherever the pointer is let go.
class PointerTrigger : public Widget<PointerTrigger> {
public:
    Signal<const PointerEvent&> onDown;
    Signal<const PointerEvent&> onDrag;
    Signal<const PointerEvent&> onUp;

private:
    bool TakesPress() const override { return true; }
    bool TakesDrag(Vec2) const override { return true; }
    void OnPress(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnRelease(const PointerEvent& event, bool) override;
};

// A value that is dragged along the width of the rectangle.
class Slider : public Widget<Slider> {
public:
    Signal<float> onValueChanged;  // after a real change, by the player or by SetValue

    // Either may be left out. The fill is stretched from the left of its parent to the value, the handle centred on it.
    void SetParts(Rect* fill, Rect* handle);
    void SetRange(float min, float max);
    void SetValue(float value);
    float Value() const { return value; }

    bool interactable = true;

private:
    bool TakesPress() const override { return interactable; }
    bool TakesDrag(Vec2) const override { return interactable; }
    void OnPress(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;
    void PlaceParts();

    Ref<Rect> fill;
    Ref<Rect> handle;
    float min = 0;
    float max = 1;
    float value = 0;
};

// One line that is typed into after a tap on it, until Enter or a tap elsewhere.
class TextInput : public Widget<TextInput> {
public:
    Signal<const std::string&> onValueChanged;  // after a real change, by the player or by SetText
    Signal<const std::string&> onEndEdit;

    // The placeholder, if there is one, shows while the field is empty.
    void SetParts(Text& label, Text* placeholder = nullptr);
    void SetText(std::string_view text);
    const std::string& GetText() const { return text; }

    void Focus();
    void EndEdit();

    int characterLimit = 64;

private:
    void OnUpdate() override;
    void OnDisabled() override;
    bool TakesPress() const override { return true; }
    void OnPress(const PointerEvent&) override { Focus(); }

    Ref<Text> label;
    Ref<Text> placeholder;
    std::string text;
    bool isFocused = false;
};

Button& AddButton(Parent parent, std::string_view name);

}  // namespace varnock::ui
