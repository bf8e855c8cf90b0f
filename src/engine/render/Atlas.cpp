/*
 * Rasterises glyphs and drawings when they are first asked for, packs them onto textures and hands
 * back where each one lies. Both kinds go through Store, which gets a place from Allocate and
 * writes the pixels there; small pictures stand side by side on shelves of shared pages, while
 * large ones get a texture to themselves. Entries and shelves point to textures that they do not
 * own, so Trim has to drop them all together. The pixel count grows with each texture and tells
 * Trim when to act.
 */
#include "engine/render/Atlas.h"

#include <future>

namespace varnock::render {

namespace {

constexpr int pageSize = 2048;
constexpr int largestShared = 512;
constexpr int shelfStep = 8;
constexpr int gap = 2;  // keeps filtering from reaching a neighbour
constexpr int64_t pixelBudget = int64_t(8) * pageSize * pageSize;
constexpr float stepsPerPixel = 4;

}  // namespace

const Atlas::Entry& Atlas::Find(const Glyph& glyph, float pixelsPerEm, float outline, float shift)
{
    // Lengths are told apart in quarter pixels: 12.1 gives lround(48.4) = 48, the same as 12.0, so
    // whichever comes first supplies the picture for both.
    auto steps = [](float pixels) { return uint64_t(std::lround(pixels * stepsPerPixel)) & 0xFFFF; };
    uint64_t key = uint64_t(glyph.index) << 44 | uint64_t(glyph.font) << 40 | steps(shift) << 32 |
                   steps(outline) << 16 | steps(pixelsPerEm);
    auto [found, isNew] = glyphs.try_emplace(key);
    if (isNew) {
        GlyphPicture picture = Fonts::Instance().Rasterise(glyph, pixelsPerEm, outline, shift);
        Entry& entry = found->second = Store(picture.pixels);
        if (entry.texture) {
            // A clear pixel all round lets the edge fade when the glyph is not drawn pixel for pixel.
            Vec2 texel = Vec2(1, -1) / Vec2(entry.texture->Size());
            // v grows downwards and `min` is the bottom left, hence the -1 in y: both corners move
            // outwards by one pixel. This takes one of the two pixels of `gap`.
            entry.uv = {entry.uv.min - texel, entry.uv.max + texel};
            entry.pixels = entry.pixels.Moved(picture.corner).Grown(1);
        }
    }
    return found->second;
}

const Atlas::Entry& Atlas::Find(const Sprite& drawing, glm::ivec2 size)
{
    auto found = drawings.find({&drawing, size.x, size.y});
    return found != drawings.end() ? found->second : Keep({&drawing, size.x, size.y}, drawing.Rasterise(size));
}

void Atlas::Prepare(std::vector<DrawingKey> wanted)
{
    std::ranges::sort(wanted);
    wanted.erase(std::ranges::unique(wanted).begin(), wanted.end());
    std::erase_if(wanted, [&](const DrawingKey& key) { return drawings.contains(key); });
    std::vector<std::future<Pixels>> pictures;
    for (const auto& [drawing, width, height] : wanted)
        pictures.push_back(std::async(std::launch::async, [=] { return drawing->Rasterise({width, height}); }));
    // Only the rasterising runs on other threads. Keep changes the maps, the shelves and the
    // textures, so it runs here, one picture after another.
    for (size_t i = 0; i < wanted.size(); ++i)
        Keep(wanted[i], pictures[i].get());
}

bool Atlas::Trim()
{
    if (pixelCount <= pixelBudget)
        return false;
    glyphs.clear();
    drawings.clear();
    shelves.clear();
    textures.clear();
    page = nullptr;
    pixelCount = 0;
    return true;
}

const Atlas::Entry& Atlas::Keep(const DrawingKey& key, const Pixels& pixels)
{
    Entry& entry = drawings[key] = Store(pixels);
    if (entry.texture) {
        // Stopping at the middle of the outer pixels keeps a backdrop solid up to its edge.
        Vec2 halfTexel = Vec2(0.5f, -0.5f) / Vec2(entry.texture->Size());
        entry.uv = {entry.uv.min + halfTexel, entry.uv.max - halfTexel};
    }
    return entry;
}

Atlas::Entry Atlas::Store(const Pixels& pixels)
{
    glm::ivec2 size = pixels.size;
    // Callers store this empty entry too, so a picture without pixels is not made again at the
    // next request.
    if (size.x <= 0 || size.y <= 0)
        return {};
    auto [texture, corner] = Allocate(size);
    texture->Write({corner.x, corner.y, size.x, size.y}, pixels.rgba);
    Vec2 whole(texture->Size());
    Area uv{Vec2(corner.x, corner.y + size.y) / whole, Vec2(corner.x + size.x, corner.y) / whole};
    return {texture, uv, {Vec2(0), Vec2(size)}};
}

std::pair<Texture*, glm::ivec2> Atlas::Allocate(glm::ivec2 size)
{
    if (std::max(size.x, size.y) > largestShared)
        return {AddTexture(size + 2 * gap), glm::ivec2(gap)};

    // A picture 20 pixels high needs (20 + 2 + 7) / 8 * 8 = 24. The rounding lets pictures of
    // nearly the same height share a shelf.
    int height = (size.y + gap + shelfStep - 1) / shelfStep * shelfStep;
    auto shelf = std::ranges::find_if(
        shelves, [&](const Shelf& s) { return s.height == height && s.next.x + size.x + gap <= pageSize; });
    if (shelf == shelves.end()) {
        if (!page || pageHeightUsed + height > pageSize) {
            page = AddTexture(glm::ivec2(pageSize));
            pageHeightUsed = gap;
        }
        shelf = shelves.insert(shelves.end(), {page, {gap, pageHeightUsed}, height});
        pageHeightUsed += height;
    }
    glm::ivec2 corner = shelf->next;
    shelf->next.x += size.x + gap;
    return {shelf->page, corner};
}

Texture* Atlas::AddTexture(glm::ivec2 size)
{
    pixelCount += int64_t(size.x) * size.y;
    return textures.emplace_back(device.MakeTexture({.size = size})).get();
}

}  // namespace varnock::render
