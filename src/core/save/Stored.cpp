/*
 * Passes text, dates and single numbers to and from Preferences, and keeps a copy of text that
 * turned out to be damaged. LoadDate and SaveDate go through LoadText and SaveText, with ParseDate
 * and DateText as a pair that must agree on what a DateForm looks like. The Read template in the
 * header calls SetAside when a record has lost something, and SetAside asks PlaceAside for a file
 * name that is still free.
 */
#include "core/save/Stored.h"

#include "engine/base/Files.h"
#include "platform/Preferences.h"

#include <fmt/format.h>

namespace varnock::core::Stored {

using platform::Preferences;

namespace {

std::optional<DateTime> ParseDate(const std::string& text, DateForm form)
{
    if (form == DateForm::Invariant || form == DateForm::Iso)
        return DateTime::Parse(text);
    const auto number = ParseInt64(text);
    if (number && form == DateForm::Binary)
        return DateTime::FromBinary(*number);
    // Ticks outside the range of DateTime count as unreadable, so "-5" gives nothing rather than
    // an impossible date.
    if (number && *number >= 0 && *number <= DateTime::Max().ticks)
        return DateTime{*number};
    return std::nullopt;
}

std::string DateText(DateTime date, DateForm form)
{
    switch (form) {
    case DateForm::Ticks: return std::to_string(date.ticks);
    case DateForm::Binary: return std::to_string(date.ToBinary());
    case DateForm::Invariant: return date.ToInvariant();
    case DateForm::Iso: break;
    }
    return date.ToIso();
}

// The name of the first free place for the text, or nothing when the text is kept already.
std::optional<std::string> PlaceAside(const Files& files, std::string_view key, std::string_view text)
{
    std::string name(key);
    // A slash in a key would change the path, so "a/b" leads to "a_b.damaged". The unsigned char
    // keeps isalnum defined for bytes above 127.
    std::ranges::replace_if(name, [](unsigned char letter) { return !std::isalnum(letter) && letter != '_'; }, '_');
    // If "a.damaged" holds other text and "a.damaged2" is missing, the result is "a.damaged2".
    // Meeting the same damage again on a later start adds no second copy.
    for (int n = 1;; ++n) {
        const std::string aside = n == 1 ? name + ".damaged" : fmt::format("{}.damaged{}", name, n);
        std::error_code ignored;
        if (!std::filesystem::exists(files.DataDir() / aside, ignored))
            return aside;
        if (files.Read(aside) == text)
            return std::nullopt;
    }
}

}  // namespace

void SetAside(std::string_view key, std::string_view text, const std::vector<std::string>& damage, bool isPartlyRead)
{
    const auto* files = Files::Find();
    const auto aside = files ? PlaceAside(*files, key, text) : std::nullopt;
    if (aside && !files->Replace(*aside, text))
        Log::Error("The damaged {} could not be set aside as {}", key, *aside);
    const std::string kept = !files ? "" : aside ? "; its text is kept as " + *aside : "; its text is kept already";
    Log::Error("The saved {} cannot be read{}: {}{}", key, isPartlyRead ? " in full" : "", fmt::join(damage, "; "),
               kept);
}

bool Has(std::string_view key)
{
    return Preferences::HasKey(key);
}

bool Flush()
{
    return Preferences::Save();
}

std::optional<std::string> LoadText(std::string_view key)
{
    return Has(key) ? std::optional(Preferences::GetString(key, "")) : std::nullopt;
}

void SaveText(std::string_view key, std::string_view text, bool saveImmediately)
{
    Preferences::SetString(key, text);
    if (saveImmediately)
        Flush();
}

std::optional<DateTime> LoadDate(std::string_view key, DateForm form)
{
    const auto text = LoadText(key);
    // An empty text counts as no date and is not logged as damage.
    if (!text || text->empty())
        return std::nullopt;
    const auto date = ParseDate(*text, form);
    if (!date)
        Log::Error("The saved {} cannot be read: expected a date", key);
    return date;
}

void SaveDate(std::string_view key, DateTime date, DateForm form)
{
    SaveText(key, DateText(date, form), false);
}

template <class T>
T Value<T>::Get() const
{
    // For a flag, the cast reads anything but 0 as true.
    return static_cast<T>(Preferences::GetInt(key, initial));
}

template <class T>
void Value<T>::Set(T value) const
{
    Preferences::SetInt(key, value);
}

template <>
float Value<float>::Get() const
{
    return Preferences::GetFloat(key, initial);
}

template <>
void Value<float>::Set(float value) const
{
    Preferences::SetFloat(key, value);
}

// Get and Set are defined here and not in the header, so another T needs its own line here to
// link.
template struct Value<int>;
template struct Value<bool>;
template struct Value<float>;

}  // namespace varnock::core::Stored
