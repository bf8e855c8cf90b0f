/*
 * Wraps a null device and passes each call on to it, adding to public counters that a test can
 * read. Programs are counted where they are requested. Textures are handed out inside a wrapper
 * that adds the area of each write to a total kept in the device.
 */
#pragma once

#include "engine/render/Device.h"

namespace varnock {

// Draws nothing, and counts the programs that it is asked to build and the pixels written to its textures.
class CountingDevice : public render::Device {
public:
    // Pixels given at creation go straight to the inner texture and are not counted; later calls
    // to Write are.
    std::unique_ptr<render::Texture> MakeTexture(const render::TextureSettings& settings,
                                                 std::span<const std::uint8_t> pixels) override
    {
        return std::make_unique<CountedTexture>(inner->MakeTexture(settings, pixels), texelsWritten);
    }
    std::unique_ptr<render::Geometry> MakeGeometry(std::size_t vertexSize,
                                                   std::span<const render::Attribute> layout) override
    {
        return inner->MakeGeometry(vertexSize, layout);
    }
    std::unique_ptr<render::Target> MakeTarget(const render::TargetSettings& settings) override
    {
        return inner->MakeTarget(settings);
    }
    std::unique_ptr<render::Program> MakeProgram(std::string_view vertexSource,
                                                 std::string_view fragmentSource) override
    {
        // Counts requests, so building the same sources twice adds two.
        ++programs;
        return inner->MakeProgram(vertexSource, fragmentSource);
    }
    void Begin(render::Target* target, render::PixelRect viewport) override { inner->Begin(target, viewport); }
    void Clear(std::optional<glm::vec4> color) override { inner->Clear(color); }
    void CopyDepths(const render::Target& from, glm::ivec2 origin) override { inner->CopyDepths(from, origin); }
    void Confine(std::optional<render::PixelRect> area) override { inner->Confine(area); }
    render::Pixels Read(render::Target* target, render::PixelRect region) override
    {
        return inner->Read(target, region);
    }

    int programs = 0;
    std::int64_t texelsWritten = 0;

private:
    // Refers to the device's own counter, so the device must outlive any write to the texture.
    class CountedTexture : public render::Texture {
    public:
        CountedTexture(std::unique_ptr<render::Texture> inner, std::int64_t& written)
            : inner(std::move(inner)), written(written)
        {}
        glm::ivec2 Size() const override { return inner->Size(); }
        void Write(render::PixelRect region, std::span<const std::uint8_t> pixels) override
        {
            // Counts texels and not bytes: a 64 x 32 region adds 2048 whatever the format.
            // Widening before the multiplication keeps a large area from overflowing an int.
            written += std::int64_t(region.width) * region.height;
            inner->Write(region, pixels);
        }

    private:
        std::unique_ptr<render::Texture> inner;
        std::int64_t& written;
    };

    void Submit(render::Program& program, const render::Geometry& geometry, const render::DrawState& state,
                int firstIndex, int indexCount) override
    {
        // Enters the inner device by Draw and not by its Submit, so whatever Draw does around a
        // submission happens there too.
        inner->Draw(program, geometry, state, firstIndex, indexCount);
    }

    std::unique_ptr<render::Device> inner = render::MakeNullDevice();
};

}  // namespace varnock
