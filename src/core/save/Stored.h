#pragma once

#include "engine/base/Json.h"
#include "platform/Preferences.h"

// Records and dates in the preference store. A damaged record keeps what can be read of it, member by member, and
// reads as absent when nothing can; its text is logged and kept beside the store, where no save overwrites it.
namespace varnock::core::Stored {

bool Has(std::string_view key);
// Writes the store to disk. False when that failed.
bool Flush();

// Open while a reward is paid or a purchase granted: the balances and the mark that it was paid, changed while it
// lives, reach the disk in one write as the outermost claim ends, so a kill keeps both or neither.
using Claim = platform::Preferences::Group;

std::optional<std::string> LoadText(std::string_view key);
void SaveText(std::string_view key, std::string_view text, bool saveImmediately);

// Logs what was lost and writes the text to "<key>.damaged" in the data folder, or to the first of "<key>.damaged2",
// "<key>.damaged3"... that is free, unless one of them already holds it.
void SetAside(std::string_view key, std::string_view text, const std::vector<std::string>& damage, bool isPartlyRead);

// The record that a stored text holds, as far as it can be read.
template <class T>
std::optional<T> Read(std::string_view key, std::string_view text)
{
    json::Salvaged<T> salvaged = json::Salvage<T>(text);
    if (!salvaged.damage.empty())
        SetAside(key, text, salvaged.damage, salvaged.value.has_value());
    return std::move(salvaged.value);
}

template <class T>
std::optional<T> Load(std::string_view key)
{
    const auto text = LoadText(key);
    return text ? Read<T>(key, *text) : std::nullopt;
}

template <class T>
void Save(std::string_view key, const T& record, bool saveImmediately)
{
    SaveText(key, json::Write(record), saveImmediately);
}

// The text that stands for a date: DateTime's ticks, ToBinary, ToInvariant or ToIso.
enum class DateForm { Ticks, Binary, Invariant, Iso };

std::optional<DateTime> LoadDate(std::string_view key, DateForm form);
void SaveDate(std::string_view key, DateTime date, DateForm form);

// One number or flag under a key. Every read and write goes to the store; a flag is kept as 1 or 0.
template <class T>
struct Value {
    std::string_view key;
    T initial{};

    T Get() const;
    void Set(T value) const;
    // For a count: a stored one at the end of int stays there.
    void Add(int amount) const
        requires std::same_as<T, int>
    {
        Set(SaturatingSum(Get(), amount));
    }
};

}  // namespace varnock::core::Stored
