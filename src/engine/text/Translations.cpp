/*
 * Loads every table under content/text into one map when constructed, then looks texts up in the
 * current language. Merge turns each key into an array with one text per entry of `languages`, so
 * switching language only changes the index that Get and GetCounted read. GetCounted tries a
 * Russian plural form first and falls back on Get, which remembers the keys it could not find.
 */
#include "engine/text/Translations.h"

#include "engine/base/Content.h"

namespace varnock {

Translations::Translations()
{
    for (const std::string& path : Content::List("text"))
        Merge(path);
}

void Translations::Merge(const std::string& path)
{
    using File = std::map<std::string, std::map<std::string, std::string>>;
    for (auto& [key, byLanguage] : Content::Load<File>(path).value_or(File{})) {
        Entry entry;
        // English comes first in `languages`, so a gap in a later language is filled with the
        // English text.
        for (size_t i = 0; i < languages.size(); ++i) {
            auto found = byLanguage.find(std::string(languages[i].code));
            if (found == byLanguage.end())
                Log::Error("{}: \"{}\" has no text in {}", path, key, languages[i].name);
            entry[i] = found == byLanguage.end() ? entry.front() : found->second;
        }
        if (texts.try_emplace(key, entry).first->second != entry)
            Log::Error("{}: \"{}\" is already defined differently in another file", path, key);
    }
}

bool Translations::SetLanguage(std::string_view codeOrName)
{
    auto found = std::ranges::find_if(languages, [&](const Language& language) {
        return EqualsIgnoringCase(language.code, codeOrName) || EqualsIgnoringCase(language.name, codeOrName);
    });
    if (found == languages.end())
        return false;
    size_t index = found - languages.begin();
    // `current` already holds the new index when the listeners run, so they read the new texts.
    if (std::exchange(current, index) != index)
        onLanguageChanged.RaiseGuarded();
    return true;
}

const std::string& Translations::Get(std::string_view key)
{
    if (auto found = texts.find(key); found != texts.end())
        return found->second[current];
    auto [name, isNew] = missing.emplace(key);
    if (isNew)
        Log::Error("There is no text with the key \"{}\"", key);
    return *name;
}

const std::string& Translations::GetCounted(std::string_view key, long long count)
{
    if (Current().code == "ru") {
        // Taking the remainder before std::abs keeps even the lowest count in range. 21 gives
        // "_one", 112 counts as a teen and gives the plain key.
        const long long lastTwo = std::abs(count % 100), last = lastTwo % 10;
        const bool teen = lastTwo >= 11 && lastTwo <= 14;
        const std::string_view form = teen ? "" : last == 1 ? "_one" : last >= 2 && last <= 4 ? "_few" : "";
        if (!form.empty())
            if (auto found = texts.find(std::string(key) + std::string(form)); found != texts.end())
                return found->second[current];
    }
    return Get(key);
}

}  // namespace varnock
