/*
 * Reads and writes paint as JSON and looks up its names. Reading a Paint goes through PaintText
 * and resolves the name at once against the palette, while reading a PaintText keeps the name, so
 * that it can be resolved later against a model's slots.
 */
#include "engine/render/Paint.h"

#include "engine/base/Content.h"

namespace varnock::render {

Paint Paint::Named(std::string_view text)
{
    if (const auto color = json::ParseColor(text))
        return {*color};
    const auto& palette = Content::Get<std::map<std::string, PaintText, std::less<>>>("palette.json");
    const auto entry = palette.find(text);
    // An entry must hold a literal colour, not another entry's name. Resolve below calls this
    // method again, and this check ends that after one step.
    if (entry == palette.end() || !json::ParseColor(entry->second.color))
        throw json::Error(fmt::format("\"{}\" is not a colour", text));
    return entry->second.Resolve();
}

Paint PaintText::Resolve(const Paints& slots) const
{
    const auto slot = slots.find(color);
    const Paint named = slot != slots.end() ? slot->second : Paint::Named(color);
    // A value in the text wins, even 0: a glow of 0.5 over a slot with glow 1 and shine 0.2 gives
    // 0.5 and 0.2.
    return {named.color, glow.value_or(named.glow), shine.value_or(named.shine)};
}

}  // namespace varnock::render

namespace varnock::json {

void Codec<render::Paint>::Read(const In& in, render::Paint& paint)
{
    render::PaintText text;
    Codec<render::PaintText>::Read(in, text);
    try {
        paint = text.Resolve();
    } catch (const Error& error) {
        in.Fail(error.what());
    }
}

void Codec<render::Paint>::Write(const Out& out, render::Paint paint)
{
    out.Object();
    Fields{out}("color", paint.color)("glow", paint.glow)("shine", paint.shine);
}

void Codec<render::PaintText>::Read(const In& in, render::PaintText& text)
{
    if (!in.IsObject()) {
        // Leaves glow and shine unset, so that Resolve takes them from the named paint.
        text = {in.String()};
        return;
    }
    Fields field(in);
    field.Required("color", text.color)("glow", text.glow)("shine", text.shine).RejectUnknown();
}

void Codec<render::PaintText>::Write(const Out& out, render::PaintText text)
{
    out.Object();
    Fields{out}("color", text.color)("glow", text.glow)("shine", text.shine);
}

void Codec<render::Numbers>::Read(const In& in, render::Numbers& numbers)
{
    // A single number becomes a list of one, which then answers for each index: 2 reads as 2, 2,
    // 2.
    if (in.IsNumber())
        numbers.values = {float(in.Real())};
    else
        Codec<std::vector<float>>::Read(in, numbers.values);
}

}  // namespace varnock::json
