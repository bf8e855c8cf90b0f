#pragma once

#include "engine/render/Plane.h"
#include "engine/render/Sprites.h"

namespace varnock::render {

// Keeps the glyphs and drawings in use on a few shared textures, so that a screen takes few draw calls.
class Atlas {
public:
    struct Entry {
        const Texture* texture = nullptr;  // null when there is nothing to draw
        Area uv;                           // `min` belongs to the bottom left corner
        Area pixels;                       // a glyph's place around the pen
    };

    using DrawingKey = std::tuple<const Sprite*, int, int>;  // and its size in pixels

    explicit Atlas(Device& device) : device(device) {}

    // Entries are good until the next call of Trim.
    const Entry& Find(const Glyph& glyph, float pixelsPerEm, float outline, float shift);
    const Entry& Find(const Sprite& drawing, glm::ivec2 size);
    // Makes those drawings that it does not have yet, each on a thread of its own, for Find to give later.
    void Prepare(std::vector<DrawingKey> wanted);
    // Starts afresh once too much has piled up, and then says so. Call it between frames.
    bool Trim();

private:
    struct Shelf {
        Texture* page;
        glm::ivec2 next;
        int height;
    };

    const Entry& Keep(const DrawingKey& key, const Pixels& pixels);
    Entry Store(const Pixels& pixels);
    std::pair<Texture*, glm::ivec2> Allocate(glm::ivec2 size);
    Texture* AddTexture(glm::ivec2 size);

    Device& device;
    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<Shelf> shelves;
    Texture* page = nullptr;
    int pageHeightUsed = 0;
    int64_t pixelCount = 0;
    std::unordered_map<uint64_t, Entry> glyphs;
    std::map<DrawingKey, Entry> drawings;
};

}  // namespace varnock::render
