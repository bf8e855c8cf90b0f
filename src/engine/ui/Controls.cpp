/*
 * Turns presses, drags and typed bytes into values and signals. The pointer calls drive the
 * button, the trigger and the slider, while a text field reads the keyboard in OnUpdate as long as
 * it has the focus. Slider and TextInput route changes through one setter, which limits the value,
 * updates the parts on show and then raises the signal if the value differs. A listener that sets
 * the same value again therefore starts no loop.
 */
#include "engine/ui/Controls.h"

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace varnock::ui {

namespace {

// The first `count` letters of a UTF-8 text.
std::string_view FirstLetters(std::string_view text, int count)
{
    // Counts the bytes that begin a letter and cuts before the first one too many. For "aéb" and
    // 2, the count reaches 0 at "b", so the three bytes of "aé" remain.
    for (size_t i = 0; i < text.size(); ++i)
        if (!render::IsContinuationByte(text[i]) && count-- <= 0)
            return text.substr(0, i);
    return text;
}

void EraseLastLetter(std::string& text)
{
    while (!text.empty() && render::IsContinuationByte(text.back()))
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

}  // namespace

void Button::Apply(Inherited& inherited, const Area& area)
{
    constexpr float sinkSeconds = 0.07f;
    constexpr float sinkScale = 0.06f;
    constexpr float deepestSink = 22;  // units, so that a large card does not shrink much more than a button
    if (!interactable && greysWhenDisabled)
        inherited.paint.grey = 1;

    // An untouched button has changedAt at -1, so its progress is full and its depth 0.
    float progress = Clamp01(float(Time::RealNow() - changedAt) / sinkSeconds);
    float depth = isPressed ? progress : 1 - progress;
    if (!sinks || depth == 0 || area.IsEmpty())
        return;
    // Above about 733 units the second limit applies: a button 200 wide shrinks by 6 %, a card
    // 1000 wide by 4.4 %, which is 22 units at either side.
    float scale = 1 - depth * std::min(sinkScale, 2 * deepestSink / std::max(area.Size().x, area.Size().y));
    // The offset keeps the centre where it is.
    render::Affine sunk{{scale, 0}, {0, scale}, area.Centre() * (1 - scale)};
    inherited.paint.transform = inherited.paint.transform * sunk;
}

void Button::OnPress(const PointerEvent&)
{
    if (!interactable)
        return;
    isPressed = true;
    changedAt = Time::RealNow();
}

void Button::OnRelease(const PointerEvent&, bool isClick)
{
    // A release whose press was refused does nothing. If the button was disabled in between, it
    // still rises but does not click.
    if (!std::exchange(isPressed, false))
        return;
    changedAt = Time::RealNow();
    if (!isClick || !interactable)
        return;
    if (!sound.empty())
        Canvases::Instance().onSound.Raise(sound);
    onClick.Raise();
}

void PointerTrigger::OnPress(const PointerEvent& event)
{
    onDown.Raise(event);
}

void PointerTrigger::OnDrag(const PointerEvent& event)
{
    onDrag.Raise(event);
}

void PointerTrigger::OnRelease(const PointerEvent& event, bool)
{
    onUp.Raise(event);
}

void Slider::SetParts(Rect* newFill, Rect* newHandle)
{
    fill = newFill;
    handle = newHandle;
    PlaceParts();
}

void Slider::SetRange(float newMin, float newMax)
{
    min = newMin;
    // std::clamp needs a maximum that is not below the minimum.
    max = std::max(newMin, newMax);
    SetValue(value);
}

void Slider::SetValue(float newValue)
{
    float old = std::exchange(value, std::clamp(newValue, min, max));
    // Needed even for an unchanged value, since a new range moves its fraction. A value of 5 goes
    // from the middle of 0 to 10 to the end of 0 to 5.
    PlaceParts();
    if (value != old)
        onValueChanged.Raise(value);
}

void Slider::OnDrag(const PointerEvent& event)
{
    Area area = GetRect().LocalArea();
    // On a width of 0 to 400 with a range of 0 to 10, a touch at 100 gives 2.5. SetValue holds
    // touches beyond the ends within the range.
    SetValue(Mix(min, max, InverseLerp(area.min.x, area.max.x, GetRect().FromScreen(event.position).x)));
}

void Slider::PlaceParts()
{
    float fraction = InverseLerp(min, max, value);
    if (fill)
        fill->Anchors({0, 0}, {fraction, 1});
    if (handle)
        handle->Anchors({fraction, 0.5f}, {fraction, 0.5f});
}

void TextInput::SetParts(Text& newLabel, Text* newPlaceholder)
{
    // Has to be called before SetText, Focus or OnUpdate can do their work, because they use the
    // label without testing it.
    label = newLabel;
    placeholder = newPlaceholder;
    TextStyle style = newLabel.Style();
    // Typed tags are to appear as letters.
    style.readsTags = false;
    newLabel.SetStyle(style).SetText(text);
}

void TextInput::SetText(std::string_view newText)
{
    // Cut before the comparison, so that typing at the limit changes nothing and raises no signal.
    newText = FirstLetters(newText, characterLimit);
    if (newText == text)
        return;
    text = newText;
    label->SetText(text);
    if (placeholder)
        placeholder->SetEnabled(text.empty());
    onValueChanged.Raise(text);
}

void TextInput::Focus()
{
    isFocused = label->showsCaret = true;
}

void TextInput::EndEdit()
{
    if (!std::exchange(isFocused, false))
        return;
    label->showsCaret = false;
    onEndEdit.Raise(text);
}

void TextInput::OnUpdate()
{
    using input::Input;
    if (!isFocused)
        return;
    const input::Pointer& pointer = Input::GetPointer();
    Canvases& canvases = Canvases::Instance();
    if ((pointer.pressed && canvases.ControlAt(pointer.position) != this) || !canvases.IsInteractable(GetRect()))
        return EndEdit();

    // Edits gather in a copy, so that several bytes in one frame raise a single signal.
    std::string edited = text;
    size_t enter = Input::Typed().find(Input::Enter);
    for (char byte : Input::Typed().substr(0, enter)) {
        if (byte == Input::Backspace)
            EraseLastLetter(edited);
        else if (static_cast<unsigned char>(byte) >= ' ')
            edited += byte;
    }
    SetText(edited);
    if (enter != std::string::npos)
        EndEdit();
}

void TextInput::OnDisabled()
{
    EndEdit();
}

Button& AddButton(Parent parent, std::string_view name)
{
    return Add<Button>(parent, name);
}

}  // namespace varnock::ui
