#pragma once

#include <fmt/format.h>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Nothing here depends on the locale; case means that of ASCII letters.
namespace varnock {

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::string_view Trim(std::string_view text);
std::vector<std::string> Split(std::string_view text, char separator);
std::string Replace(std::string_view text, std::string_view what, std::string_view with);

// Empty unless the whole text, blanks around it aside, is such a number.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// A class's name without its namespaces.
std::string TypeName(const std::type_info& type);

// A number by pattern: "n0" groups thousands (12,450), "00" or "D2" pads (07), "0.##" gives at most two decimals and
// "#.##" drops a leading zero too, "F1" gives exactly one. Halves round away from zero.
std::string FormatNumber(double value, std::string_view pattern);
inline std::string Grouped(double amount)
{
    return FormatNumber(amount, "n0");
}

namespace detail {

struct FormatArgument {
    FormatArgument(std::string_view value) : text(value) {}
    template <class Number>
        requires std::is_arithmetic_v<Number>
    FormatArgument(Number value) : text(fmt::to_string(value)), isNumber(true)
    {}

    std::string text;
    bool isNumber = false;
};

std::string FormatAll(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

}  // namespace detail

// Fills numbered places in a text that is known only at run time, such as a translation:
// Format("Level {0}: {1:n0}", 3, 12450). A place with no argument stays as it is.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args)
{
    return detail::FormatAll(pattern, {detail::FormatArgument(args)...});
}

// An enum that counts from 0 gets names from a function beside it:
//     constexpr auto EnumNames(Side) { return std::array{"Left", "Right"}; }
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumNames(value); };

template <NamedEnum E>
std::string ToName(E value)
{
    const auto names = EnumNames(value);
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? std::string(names[index]) : std::to_string(static_cast<int>(value));
}

// Ignores case.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name)
{
    const auto names = EnumNames(E{});
    for (std::size_t i = 0; i < names.size(); ++i)
        if (EqualsIgnoringCase(names[i], name))
            return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace varnock
