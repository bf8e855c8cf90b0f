/*
 * Changes, splits, parses and formats text without asking the locale. The integer and double
 * parsers share ParseNumber, and number patterns are themselves read with ParseInt. FormatAll
 * fills the places of a text and hands styled numbers to FormatNumber, which turns the pattern
 * into a NumberStyle and builds the digits from a rounded whole number. Only the group separator
 * comes from outside, from the current NumberCulture.
 */
#include "engine/base/Text.h"

#include "engine/base/NumberCulture.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace varnock {

namespace {

char Lower(char letter)
{
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

char Upper(char letter)
{
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    text = Trim(text);
    // from_chars takes no plus sign, so one is dropped here; "+-5" keeps its plus and is thereby
    // refused.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over, as in "12px", or a value out of the type's range gives an empty result.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

char GroupSeparator()
{
    const NumberCulture* culture = NumberCulture::Find();
    return culture ? culture->groupSeparator : ',';
}

struct NumberStyle {
    int wholeDigits = 1;
    int leastDecimals = 0;
    int mostDecimals = 0;
    bool grouped = false;
};

NumberStyle ParseStyle(std::string_view pattern)
{
    constexpr int MostDigits = 15;
    const char kind = pattern.empty() ? '0' : Lower(pattern[0]);
    if (kind == 'n' || kind == 'f' || kind == 'd') {
        // Without a usable count, "n" and "f" mean two decimals and "d" means one digit.
        const int digits = std::clamp(ParseInt(pattern.substr(1)).value_or(kind == 'd' ? 1 : 2), 0, MostDigits);
        return kind == 'd' ? NumberStyle{digits} : NumberStyle{1, digits, digits, kind == 'n'};
    }
    // Zeros are digits that must appear, while each character after the point allows one more
    // decimal: "0.0#" needs one whole digit and one decimal, and allows two.
    const auto point = std::min(pattern.find('.'), pattern.size());
    const auto whole = pattern.substr(0, point), fraction = pattern.substr(std::min(point + 1, pattern.size()));
    const auto zeros = [](std::string_view part) { return static_cast<int>(std::ranges::count(part, '0')); };
    return {zeros(whole), zeros(fraction), std::min(static_cast<int>(fraction.size()), MostDigits)};
}

}  // namespace

std::string ToLower(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    // The two-byte letters of the game's languages: à to þ (not ÷), and the Cyrillic а to я and ѐ to џ.
    for (std::size_t i = 0; i + 1 < result.size(); ++i) {
        auto& lead = reinterpret_cast<unsigned char&>(result[i]);
        auto& next = reinterpret_cast<unsigned char&>(result[i + 1]);
        // A letter and its capital both take two bytes here, so they are changed in place and the
        // length stays.
        if (lead == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
            next -= 0x20;
        } else if (lead == 0xD0 && next >= 0xB0 && next <= 0xBF) {
            next -= 0x20;
        } else if (lead == 0xD1 && next >= 0x80 && next <= 0x8F) {
            // These capitals lie under the other lead byte: р is D1 80 and Р is D0 A0.
            lead = 0xD0;
            next += 0x20;
        } else if (lead == 0xD1 && next >= 0x90 && next <= 0x9F) {
            lead = 0xD0;
            next -= 0x10;
        } else {
            continue;
        }
        ++i;
    }
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view Blanks = " \t\r\n";
    const auto first = text.find_first_not_of(Blanks);
    // Blank text gives an empty view that still points into the text given.
    return first == text.npos ? text.substr(0, 0) : text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    // There is one piece more than there are separators: "a,,b" gives "a", "" and "b", and empty
    // text gives one empty piece.
    std::vector<std::string> pieces;
    for (auto end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Replace(std::string_view text, std::string_view what, std::string_view with)
{
    std::string result;
    // An empty `what` would be found at 0 for ever, so it leaves the text unchanged. What was put
    // in is not searched again.
    for (auto at = text.find(what); at != text.npos && !what.empty(); at = text.find(what)) {
        result.append(text.substr(0, at)).append(with);
        text.remove_prefix(at + what.size());
    }
    return result.append(text);
}

std::optional<int> ParseInt(std::string_view text)
{
    return ParseNumber<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text)
{
    return ParseNumber<std::int64_t>(text);
}

std::optional<double> ParseDouble(std::string_view text)
{
    const auto value = ParseNumber<double>(text);
    // from_chars also reads "inf" and "nan", which are turned down here.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::string TypeName(const std::type_info& type)
{
    // The demangled name is allocated with malloc, hence std::free; if demangling fails, the raw
    // name is used.
    const std::unique_ptr<char, decltype(&std::free)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    const std::string_view name = full ? full.get() : type.name();
    // The search starts at the first '<', so that scopes inside template arguments do not count:
    // "a::Box<b::C>" becomes "Box<b::C>".
    const auto scope = name.rfind("::", name.find('<'));
    return std::string(scope == name.npos ? name : name.substr(scope + 2));
}

std::string FormatNumber(double value, std::string_view pattern)
{
    if (!std::isfinite(value))
        return fmt::to_string(value);

    const NumberStyle style = ParseStyle(pattern);
    // The nudge makes a half that binary cannot hold exactly, such as 1.005, round as it reads.
    const double scaled = std::round(std::abs(value) * std::pow(10.0, style.mostDecimals) * (1 + 4e-16));
    // All digits are written as one whole number, padded so that the split below has enough: 0.05
    // with two decimals is 5, written "005", then cut into "0" and "05".
    std::string whole = fmt::format("{:0{}.0f}", scaled, style.mostDecimals + std::max(style.wholeDigits, 1));
    std::string fraction = whole.substr(whole.size() - style.mostDecimals);
    whole.resize(whole.size() - style.mostDecimals);

    if (style.wholeDigits == 0 && whole == "0")
        whole.clear();
    // Under "0.##", 1.5 starts with the decimals "50" and ends with "5".
    while (std::ssize(fraction) > style.leastDecimals && fraction.back() == '0')
        fraction.pop_back();
    // Working from the right keeps the places still to come valid: 1234567 becomes 1234,567 and
    // then 1,234,567.
    for (auto at = std::ssize(whole) - 3; style.grouped && at > 0; at -= 3)
        whole.insert(at, 1, GroupSeparator());
    // The sign goes when the value rounds to zero: -0.001 under "0.00" is "0.00".
    return (value < 0 && scaled != 0 ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

std::string detail::FormatAll(std::string_view pattern, std::initializer_list<FormatArgument> arguments)
{
    std::string result;
    for (auto close = pattern.find('}'); close != pattern.npos; close = pattern.find('}')) {
        // The nearest brace before the closing one opens the place, so in "{{0}" the first brace
        // stays as text.
        const auto open = pattern.rfind('{', close);
        const auto place = open == pattern.npos ? "" : pattern.substr(open + 1, close - open - 1);
        const auto colon = place.find(':');
        const auto index = ParseInt(place.substr(0, colon));
        if (index && *index >= 0 && *index < std::ssize(arguments)) {
            const FormatArgument& argument = arguments.begin()[*index];
            // A style applies only to a number whose text reads back as finite; a bool or an
            // infinity goes in as its plain text.
            const auto number = argument.isNumber && colon != place.npos ? ParseDouble(argument.text) : std::nullopt;
            result.append(pattern.substr(0, open));
            result.append(number ? FormatNumber(*number, place.substr(colon + 1)) : argument.text);
        } else {
            result.append(pattern.substr(0, close + 1));
        }
        // Only the rest of the pattern is searched, so braces inside an argument are never taken
        // for places.
        pattern.remove_prefix(close + 1);
    }
    return result.append(pattern);
}

}  // namespace varnock
