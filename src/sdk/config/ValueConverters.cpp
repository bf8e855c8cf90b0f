/*
 * Converts small engine values to and from JSON. One function lists the component names of each
 * type for both reader and writer, so the two cannot disagree on them. Colours are the exception:
 * they are written as text, and read from text or from components. The templates are only declared
 * in the header, so the list at the end has to instantiate them for each type.
 */
#include "sdk/config/ValueConverters.h"

namespace varnock::sdk {

namespace {

// Packed as 0xRRGGBB without alpha: 0xFFA500 is red 255, green 165, blue 0.
constexpr std::pair<std::string_view, std::uint32_t> ColorNames[] = {
    {"black", 0x000000},  {"white", 0xFFFFFF},   {"grey", 0x808080},   {"silver", 0xC0C0C0}, {"red", 0xFF0000},
    {"green", 0x008000},  {"lime", 0x00FF00},    {"blue", 0x0000FF},   {"navy", 0x000080},   {"cyan", 0x00FFFF},
    {"yellow", 0xFFFF00}, {"magenta", 0xFF00FF}, {"orange", 0xFFA500}, {"purple", 0x800080}, {"brown", 0xA52A2A}};

Color ReadColorText(const json::In& in)
{
    std::string text = in.String();
    for (const auto& [name, rgb] : ColorNames)
        if (EqualsIgnoringCase(name, text))
            return Color::Hex(rgb);
    // The short forms double each digit, so "#1AF" becomes "#11AAFF". Working from the last digit
    // back keeps the positions still to be read from shifting. The names are tried before this, as
    // "blue" also has four characters.
    if (text.size() == 4 || text.size() == 5) {
        for (std::size_t digit = text.size() - 1; digit > 0; --digit)
            text.insert(digit, 1, text[digit]);
    }
    const auto color = json::ParseColor(text);
    json::Require(color.has_value(), "expected a colour");
    return *color;
}

Color32 ToBytes(Color color)
{
    // Clamping comes before the scaling, so 1.5 gives 255 instead of a number that does not fit a
    // byte; 0.2 gives 51.
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(RoundToInt(Clamp01(channel) * 255)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// Calls `visit` with the name of each component and the component, in the order in which they are written.
template <class T>
void ForEachComponent(T& value, auto visit)
{
    using Plain = std::remove_const_t<T>;
    if constexpr (OneOf<Plain, Color, Color32>) {
        visit("r", value.r), visit("g", value.g), visit("b", value.b), visit("a", value.a);
    } else if constexpr (OneOf<Plain, RectFloat, RectInt>) {
        visit("x", value.x), visit("y", value.y), visit("w", value.width), visit("h", value.height);
    } else if constexpr (std::same_as<Plain, RectOffset>) {
        visit("top", value.top), visit("bottom", value.bottom), visit("right", value.right), visit("left", value.left);
    } else {
        // A vector takes as many letters as it has components, so a glm::ivec2 uses "x" and "y".
        for (int i = 0; i < Plain::length(); ++i)
            visit(std::string_view("xyzw").substr(i, 1), value[i]);
    }
}

// Works on its own copy of the value. If a later component throws, the caller's value has not been
// touched, and components that are not found come back as they were passed in.
template <class T>
T ReadComponents(const json::In& in, T value)
{
    json::Require(in.IsObject(), "expected an object");
    ForEachComponent(value, [&]<class Number>(std::string_view name, Number& component) {
        const auto member = in.Find(name);
        if (!member || member->IsNull())
            return;
        json::Require(member->IsNumber(), "expected a number");
        // A byte takes the low eight bits of any int.
        std::conditional_t<std::integral<Number>, int, float> number{};
        json::Codec<decltype(number)>::Read(*member, number);
        // For a byte component 300 becomes 44, which is 300 - 256.
        component = static_cast<Number>(number);
    });
    return value;
}

}  // namespace

template <ConvertedValue T>
void ReadConfigValue(const json::In& in, T& value)
{
    if constexpr (std::same_as<T, AssetReference>)
        value.assetGuid = in.IsString() ? in.String() : "";
    else if constexpr (std::same_as<T, Color>)
        value = in.IsString() ? ReadColorText(in) : ReadComponents(in, value);
    else if constexpr (std::same_as<T, Color32>)
        value = in.IsString() ? ToBytes(ReadColorText(in)) : ReadComponents(in, value);
    else
        value = ReadComponents(in, value);
}

template <ConvertedValue T>
void WriteConfigValue(const json::Out& out, const T& value)
{
    if constexpr (std::same_as<T, AssetReference>) {
        out.String(value.assetGuid);
    } else if constexpr (std::same_as<T, Color>) {
        // A Color goes out with eight bits for each channel, so reading it back can give slightly
        // different floats, and channels outside 0 to 1 come back clamped.
        WriteConfigValue(out, ToBytes(value));
    } else if constexpr (std::same_as<T, Color32>) {
        // Red 255, green 165, blue 0 and alpha 255 give "#FFA500FF".
        out.String(fmt::format("#{:02X}{:02X}{:02X}{:02X}", value.r, value.g, value.b, value.a));
    } else {
        out.Object();
        ForEachComponent(value, [&]<class Number>(std::string_view name, Number component) {
            json::Codec<Number>::Write(out.Member(name), component);
        });
    }
}

// A type that is added to ConvertedValue needs a line here too; without it callers compile but do
// not link.
#define CONVERT(T)                                                                                                     \
    template void ReadConfigValue(const json::In&, T&);                                                                \
    template void WriteConfigValue(const json::Out&, const T&)

CONVERT(AssetReference);
CONVERT(Color);
CONVERT(Color32);
CONVERT(Vec2);
CONVERT(Vec3);
CONVERT(Vec4);
CONVERT(glm::ivec2);
CONVERT(glm::ivec3);
CONVERT(RectFloat);
CONVERT(RectInt);
CONVERT(RectOffset);

}  // namespace varnock::sdk
