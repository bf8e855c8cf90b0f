#pragma once

#include <string_view>

// The language that the player has picked, kept across runs.
namespace varnock::core::LanguageChoice {

bool Exists();
// Switches to the stored language, if there is one.
void Restore();
// Switches to the language with this name or code, and stores it at once.
void Choose(std::string_view language);

}  // namespace varnock::core::LanguageChoice
