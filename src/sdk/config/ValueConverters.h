#pragma once

#include "engine/base/Json.h"

// How config records hold small values. Vectors and rectangles are objects such as {"x": 1, "y": 2}; a component that
// is missing or null keeps its value. Reading something unusable throws a json::Error and changes nothing.
namespace varnock::sdk {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

// In JSON the size is "w" and "h".
template <class Number>
struct BasicRect {
    Number x{}, y{}, width{}, height{};
    bool operator==(const BasicRect&) const = default;
};
using RectFloat = BasicRect<float>;
using RectInt = BasicRect<int>;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const RectOffset&) const = default;
};

// Names a downloadable asset; empty for none, which is also what anything but a text reads as.
struct AssetReference {
    std::string assetGuid;
};

template <class T, class... Types>
concept OneOf = (std::same_as<T, Types> || ...);

// Colours are written as "#RRGGBBAA", and read from "#" with 3, 4, 6 or 8 digits, a name or {"r", "g", "b", "a"}.
template <class T>
concept ConvertedValue =
    OneOf<T, AssetReference, Color, Color32, Vec2, Vec3, Vec4, glm::ivec2, glm::ivec3, RectFloat, RectInt, RectOffset>;

template <ConvertedValue T>
void ReadConfigValue(const json::In& in, T& value);
template <ConvertedValue T>
void WriteConfigValue(const json::Out& out, const T& value);

}  // namespace varnock::sdk
