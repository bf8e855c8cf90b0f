#pragma once

#include "engine/base/Service.h"
#include "engine/base/Signal.h"
#include "engine/base/Text.h"

namespace varnock {

struct Language {
    std::string_view code;  // as in content/text: "de"
    std::string_view name;  // in English, and itself a translation key: "German"
};

inline constexpr std::array languages{Language{"en", "English"}, Language{"de", "German"}, Language{"es", "Spanish"},
                                      Language{"ru", "Russian"}};

// Every text of content/text/*.json, which hold {"key": {"en": …, "de": …, "es": …, "ru": …}}.
// Two files may define one key only if they agree.
class Translations : public Service<Translations> {
public:
    Translations();

    const Language& Current() const { return languages[current]; }
    // Takes a code or a name. An unknown language changes nothing and gives false.
    bool SetLanguage(std::string_view codeOrName);
    Signal<> onLanguageChanged;

    bool Has(std::string_view key) const { return texts.contains(key); }
    // A missing key logs an error once and stands for itself.
    const std::string& Get(std::string_view key);
    // The plural text of `key` to follow `count`. Russian nouns take the singular after counts that end in 1 (not in
    // 11) and a second plural after counts that end in 2 to 4 (not in 12 to 14); in Russian these read "KEY_one" and
    // "KEY_few" where the tables hold them. Every other count and language reads `key` itself.
    const std::string& GetCounted(std::string_view key, long long count);

private:
    using Entry = std::array<std::string, languages.size()>;

    void Merge(const std::string& path);

    std::map<std::string, Entry, std::less<>> texts;
    std::set<std::string, std::less<>> missing;
    size_t current = 0;
};

inline std::string Translate(std::string_view key)
{
    return Translations::Instance().Get(key);
}

inline std::string TranslateCounted(std::string_view key, long long count)
{
    return Translations::Instance().GetCounted(key, count);
}

// Also fills the text's numbered places, as Format does.
template <class First, class... More>
std::string Translate(std::string_view key, const First& first, const More&... more)
{
    return Format(Translations::Instance().Get(key), first, more...);
}

}  // namespace varnock
