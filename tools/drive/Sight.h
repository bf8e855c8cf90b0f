#pragma once

#include "drive/Driver.h"
#include "engine/runtime/Object.h"

// What a player sees on the screen, and touching it.
namespace varnock::drive {

// The visible screen with that key, object name or class name.
Ref<Object> VisibleScreen(std::string_view name);
// The object that "SCREEN/NAME/NAME[i]" leads to, if the screen is visible.
Ref<Object> FindElement(std::string_view path);
bool IsVisible(std::string_view path);
// Where a finger would reach the object now; empty while it is hidden, covered or locked.
std::optional<Vec2> TouchPoint(Object& element);

std::vector<std::string> VisibleTexts();
// {"screens":[…],"texts":[…],"buttons":[…]}
std::string Look();
// The same without the texts, which change by themselves.
std::string Outline();
// A point on each button that a finger can reach.
std::vector<Vec2> TouchableButtons();

// Waits until the element can be touched and has come to rest, scrolling to it if need be.
Vec2 Reach(Driver& driver, std::string_view path);
// Continues past or declines whatever is shown until that screen has been on top for a moment.
void SkipTo(Driver& driver, std::string_view screen);

}  // namespace varnock::drive
