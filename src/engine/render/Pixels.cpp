/*
 * Flips an image's rows in place and saves them as a PNG, row 0 at the top.
 */
#include "engine/render/Device.h"

#include <SDL_image.h>

namespace varnock::render {

void Pixels::TurnUpsideDown()
{
    auto row = [&](int index) { return rgba.data() + 4L * size.x * index; };
    // Of five rows, 0 swaps with 4, 1 with 3, and 2 stays.
    for (int y = 0; y < size.y / 2; ++y)
        std::swap_ranges(row(y), row(y + 1), row(size.y - 1 - y));
}

void Pixels::SavePng(const std::filesystem::path& file) const
{
    // The surface borrows the pixels without copying; its format has no alpha, so each fourth byte
    // is ignored.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), size.x, size.y, 32, 4 * size.x,
                                           SDL_PIXELFORMAT_BGR888),
        SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw std::runtime_error(fmt::format("cannot write {}: {}", file.string(), SDL_GetError()));
}

}  // namespace varnock::render
