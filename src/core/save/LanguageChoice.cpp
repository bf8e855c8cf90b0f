/*
 * Keeps the player's language as one stored text and passes it to Translations.
 */
#include "core/save/LanguageChoice.h"

#include "core/save/Stored.h"
#include "engine/text/Translations.h"

namespace varnock::core::LanguageChoice {

namespace {

constexpr auto Key = "Language";

}  // namespace

bool Exists()
{
    return !Stored::LoadText(Key).value_or("").empty();
}

void Restore()
{
    Translations::Instance().SetLanguage(Stored::LoadText(Key).value_or(""));
}

void Choose(std::string_view language)
{
    // Stores the resolved name, so a code and a name leave the same entry; a refused language is
    // not stored.
    if (Translations::Instance().SetLanguage(language))
        Stored::SaveText(Key, Translations::Instance().Current().name, true);
}

}  // namespace varnock::core::LanguageChoice
