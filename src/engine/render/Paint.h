#pragma once

#include "engine/base/Json.h"

namespace varnock::render {

// What a surface looks like. In a file: "#RRGGBB", a name from content/palette.json, or {"color", "glow", "shine"}.
struct Paint {
    Color color;
    float glow = 0;   // 1 shows the colour as it is, whatever the light
    float shine = 0;  // 1 catches the sun and the sky as polished metal does

    // Throws a json::Error for a text that is neither a colour nor in the palette.
    static Paint Named(std::string_view text);

    bool operator==(const Paint&) const = default;
};

// New paint for some of a model's colour slots, by their names: a skin, a uniform, a warning light.
using Paints = std::map<std::string, Paint, std::less<>>;

// Paint as a file gives it, before its name is looked up.
struct PaintText {
    std::string color;
    std::optional<float> glow, shine;

    // Looks among the slots first, then in the palette.
    Paint Resolve(const Paints& slots = {}) const;
};

// One number or a list of them.
struct Numbers {
    std::vector<float> values;

    explicit operator bool() const { return !values.empty(); }
    // Past the end of the list, its last number.
    float operator[](std::size_t index) const { return values[std::min(index, values.size() - 1)]; }
};

}  // namespace varnock::render

namespace varnock::json {

template <>
struct Codec<render::Paint> {
    static void Read(const In& in, render::Paint& paint);
    static void Write(const Out& out, render::Paint paint);
};

template <>
struct Codec<render::PaintText> {
    static void Read(const In& in, render::PaintText& text);
    static void Write(const Out& out, render::PaintText text);
};

template <>
struct Codec<render::Numbers> {
    static void Read(const In& in, render::Numbers& numbers);
    static void Write(const Out& out, const render::Numbers& numbers) { WriteList(out, numbers.values); }
};

}  // namespace varnock::json
