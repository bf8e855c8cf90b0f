/*
 * Implements Device without any graphics behind it, so that code written against the interface can
 * run and draw nothing. Writes, settings and draws are dropped. What remains are the sizes, which
 * textures and targets report as they were asked for, and the blank pixels that Read returns. Each
 * Make method returns a real object, not null, and the caller owns it.
 */
#include "engine/render/Device.h"

namespace varnock::render {
namespace {

class NullTexture : public Texture {
public:
    explicit NullTexture(glm::ivec2 size) : size(size) {}

    glm::ivec2 Size() const override { return size; }
    void Write(PixelRect, std::span<const std::uint8_t>) override {}

private:
    glm::ivec2 size;
};

class NullGeometry : public Geometry {
    void Write(std::span<const std::byte>, std::span<const std::uint32_t>) override {}
};

class NullProgram : public Program {
    void Set(std::string_view, float) override {}
    void Set(std::string_view, glm::vec2) override {}
    void Set(std::string_view, glm::vec3) override {}
    void Set(std::string_view, glm::vec4) override {}
    void Set(std::string_view, const glm::mat4&) override {}
    void Set(std::string_view, std::span<const glm::vec4>) override {}
    void Set(std::string_view, const Texture&) override {}
};

class NullTarget : public Target {
public:
    explicit NullTarget(glm::ivec2 size) : picture(size) {}

    // The target owns this texture, so the reference lasts only as long as the target.
    const Texture& Picture() const override { return picture; }

private:
    NullTexture picture;
};

class NullDevice : public Device {
    std::unique_ptr<Texture> MakeTexture(const TextureSettings& settings, std::span<const std::uint8_t>) override
    {
        return std::make_unique<NullTexture>(settings.size);
    }

    std::unique_ptr<Geometry> MakeGeometry(std::size_t, std::span<const Attribute>) override
    {
        return std::make_unique<NullGeometry>();
    }

    std::unique_ptr<Target> MakeTarget(const TargetSettings& settings) override
    {
        return std::make_unique<NullTarget>(settings.size);
    }

    // Both shader sources are ignored, so a run on this device does not show whether they compile.
    std::unique_ptr<Program> MakeProgram(std::string_view, std::string_view) override
    {
        return std::make_unique<NullProgram>();
    }

    Pixels Read(Target*, PixelRect region) override
    {
        // Four zero bytes to the pixel, sized by the region alone: 2 by 3 pixels give 24 bytes.
        // The unsigned factor comes first, so the whole product is computed in its type.
        return {{region.width, region.height}, std::vector<std::uint8_t>(4uL * region.width * region.height)};
    }

    void Begin(Target*, PixelRect) override {}
    void Clear(std::optional<glm::vec4>) override {}
    void CopyDepths(const Target&, glm::ivec2) override {}
    void Confine(std::optional<PixelRect>) override {}
    void Submit(Program&, const Geometry&, const DrawState&, int, int) override {}
};

}  // namespace

std::unique_ptr<Device> MakeNullDevice()
{
    return std::make_unique<NullDevice>();
}

}  // namespace varnock::render
