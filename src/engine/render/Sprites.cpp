/*
 * Loads a picture on the first request for its name and keeps the result under that name. The
 * prefix of the name picks the source: a font symbol, a model icon or, without a prefix, an SVG
 * file whose text is stored. Such a drawing becomes pixels only in Rasterise, at the size asked
 * for then. Failures yield an empty sprite with an aspect of 1.
 */
#include "engine/render/Sprites.h"

#include "engine/base/Content.h"
#include "engine/render/ModelIcons.h"

#include <SDL_image.h>

namespace varnock::render {

namespace {

std::optional<Vec2> ViewBoxSize(std::string_view svg)
{
    constexpr std::string_view attribute = "viewBox=\"";
    size_t start = svg.find(attribute);
    if (start == svg.npos)
        return std::nullopt;
    svg.remove_prefix(start + attribute.size());
    std::vector<std::string> numbers = Split(svg.substr(0, svg.find('"')), ' ');
    if (numbers.size() != 4)
        return std::nullopt;
    Vec2 size(ParseDouble(numbers[2]).value_or(0), ParseDouble(numbers[3]).value_or(0));
    // Rejecting sizes that are not positive keeps Aspect from dividing by 0. A viewBox of "0 0 24
    // 12" gives 24 by 12.
    return size.x > 0 && size.y > 0 ? std::optional(size) : std::nullopt;
}

Sprite LoadDrawing(const std::string& name)
{
    std::string path = fmt::format("art/{}.svg", name);
    std::optional<std::string> svg = Content::ReadText(path);
    if (!svg)
        Log::Error("There is no picture {}", path);
    else if (auto size = ViewBoxSize(*svg))
        return {Sprite::Drawing{*svg}, *size};
    else
        Log::Error("{} needs a viewBox of four numbers", path);
    return {};
}

Sprite Load(const std::string& name)
{
    constexpr std::string_view symbolPrefix = "symbol:", modelPrefix = "model:";
    if (name.starts_with(symbolPrefix)) {
        if (auto glyph = Fonts::Instance().Symbol(name.substr(symbolPrefix.size())))
            return {*glyph};
        Log::Error("There is no picture {}", name);
    } else if (name.starts_with(modelPrefix)) {
        if (Picture* icon = ModelIcons::Instance().Find(name.substr(modelPrefix.size())))
            return {icon, icon->Size()};
    } else if (!name.empty()) {
        return LoadDrawing(name);
    }
    return {};
}

}  // namespace

Pixels Sprite::Rasterise(glm::ivec2 size) const
{
    // Throws if the sprite holds anything but a Drawing. The stream reads the string in place, so
    // the sprite must outlive it.
    const std::string& svg = std::get<Drawing>(source).svg;
    SDL_RWops* file = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, size.x, size.y);
    SDL_RWclose(file);
    if (!surface) {
        Log::Error("A drawing cannot be read: {}", IMG_GetError());
        return {};
    }
    Pixels pixels{{surface->w, surface->h}, std::vector<uint8_t>(size_t(surface->w) * surface->h * 4)};
    auto out = pixels.rgba.begin();
    for (int y = 0; y < surface->h; ++y) {
        // Rows may be padded, so each starts a pitch, not a width, after the last.
        const uint8_t* in = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x, in += 4) {
            // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 101, where plain
            // division would give 100.
            for (int channel = 0; channel < 3; ++channel)
                *out++ = uint8_t((in[channel] * in[3] + 127) / 255);
            *out++ = in[3];
        }
    }
    SDL_FreeSurface(surface);
    return pixels;
}

const Sprite& Sprites::Find(const std::string& name)
{
    auto found = sprites.find(name);
    // A failed load is stored too, so it is not tried again. References stay valid as the map
    // grows.
    return found != sprites.end() ? found->second : sprites[name] = Load(name);
}

}  // namespace varnock::render
