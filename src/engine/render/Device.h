// The one seam between the engine and a graphics library.
//
// Everything is laid out as OpenGL does it: clip space runs from -1 to 1 with y up, viewports and scissors count pixels
// from the bottom left, and the first row of a texture's pixels is v = 0. A target's bottom row is its v = 0.
// Resources belong to whoever made them, and work only with the device that made them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace varnock::render {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const PixelRect&) const = default;
};

// Four bytes to a pixel (red, green, blue, alpha), the top row first.
struct Pixels {
    glm::ivec2 size{0, 0};
    std::vector<std::uint8_t> rgba;

    void TurnUpsideDown();
    // Without its alpha. Throws when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;
};

enum class PixelFormat {
    Rgba,
    Red,  // one byte to a pixel, read as .r
};

struct TextureSettings {
    glm::ivec2 size{1, 1};
    PixelFormat format = PixelFormat::Rgba;
    bool smooth = true;
    bool repeat = false;
    bool mipmaps = false;  // made again after every write
};

class Texture {
public:
    virtual ~Texture() = default;

    virtual glm::ivec2 Size() const = 0;
    // Replaces a region with tightly packed rows.
    virtual void Write(PixelRect region, std::span<const std::uint8_t> pixels) = 0;
};

// One member of a vertex. The n-th of a layout feeds the shader's `layout(location = n) in`.
struct Attribute {
    enum class Type {
        Float,
        UnitByte,    // 0..255, read as 0..1
        SignedByte,  // -127..127, read as -1..1
        Byte,        // 0..255, read as it is
    };

    Type type;
    int components;
    std::size_t offset;
};

// Indexed triangles. They may be replaced as often as needed, also between the draws of one frame.
class Geometry {
public:
    virtual ~Geometry() = default;

    virtual void Write(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices) = 0;

    template <class Vertex>
    void Write(const std::vector<Vertex>& vertices, std::span<const std::uint32_t> indices)
    {
        Write(std::as_bytes(std::span(vertices)), indices);
    }
};

// A pair of shaders. A uniform keeps its value until it is set again; one that the shaders do not use is ignored.
class Program {
public:
    virtual ~Program() = default;

    virtual void Set(std::string_view uniform, float value) = 0;
    virtual void Set(std::string_view uniform, glm::vec2 value) = 0;
    virtual void Set(std::string_view uniform, glm::vec3 value) = 0;
    virtual void Set(std::string_view uniform, glm::vec4 value) = 0;
    virtual void Set(std::string_view uniform, const glm::mat4& value) = 0;
    virtual void Set(std::string_view uniform, std::span<const glm::vec4> values) = 0;
    // The texture must live until the program's next draw.
    virtual void Set(std::string_view sampler, const Texture& texture) = 0;
};

struct TargetSettings {
    enum class Kind {
        ColorAndDepth,
        ShadowMap,  // depth alone, read through a sampler2DShadow
    };

    glm::ivec2 size{1, 1};
    Kind kind = Kind::ColorAndDepth;
    bool antiAliased = false;
};

// Something other than the screen to draw into.
class Target {
public:
    virtual ~Target() = default;

    // What was drawn, once the device has moved on to another target.
    virtual const Texture& Picture() const = 0;
};

enum class Blend {
    Off,
    Alpha,
    Premultiplied,  // a colour with an alpha of 0 adds light
    Additive,
};

enum class Depth {
    Off,
    Test,
    TestAndWrite,
    Write,  // replaces what is there without a test
};

// The front of a triangle is the side from which its corners run clockwise.
enum class Cull { Off, Back, Front };

struct DrawState {
    Blend blend = Blend::Off;
    Depth depth = Depth::Off;
    Cull cull = Cull::Off;
    std::optional<PixelRect> scissor;
};

struct DrawCounters {
    int drawCalls = 0;
    int triangles = 0;
};

class Device {
public:
    virtual ~Device() = default;

    // Making resources. A texture without pixels starts transparent.
    virtual std::unique_ptr<Texture> MakeTexture(const TextureSettings& settings,
                                                 std::span<const std::uint8_t> pixels = {}) = 0;
    virtual std::unique_ptr<Geometry> MakeGeometry(std::size_t vertexSize, std::span<const Attribute> layout) = 0;
    virtual std::unique_ptr<Target> MakeTarget(const TargetSettings& settings) = 0;
    // The sources are GLSL ES 3.00 without the version and precision lines. Throws the compiler's complaint.
    virtual std::unique_ptr<Program> MakeProgram(std::string_view vertexSource, std::string_view fragmentSource) = 0;

    // Drawing. A null target is the screen. Clearing covers the viewport, and resets a target's depth too; the screen's
    // depth is left as it is, because only smoothing a picture as it is copied uses it, and that writes it first.
    virtual void Begin(Target* target, PixelRect viewport) = 0;
    virtual void Clear(std::optional<glm::vec4> color) = 0;
    // In place of clearing a shadow map: fills the viewport with the depths of another one, from `origin` on.
    virtual void CopyDepths(const Target& from, glm::ivec2 origin) = 0;
    // Until it is lifted, draws and clears into a picture, not into the screen or a shadow map, touch only this area
    // of it, and leave the rest as it was.
    virtual void Confine(std::optional<PixelRect> area) = 0;
    void Draw(Program& program, const Geometry& geometry, const DrawState& state, int firstIndex, int indexCount)
    {
        ++counters.drawCalls;
        counters.triangles += indexCount / 3;
        Submit(program, geometry, state, firstIndex, indexCount);
    }

    // Waits for the drawing and returns a region of a target, or of the screen.
    virtual Pixels Read(Target* target, PixelRect region) = 0;

    DrawCounters counters;  // since the frame began

private:
    virtual void Submit(Program& program, const Geometry& geometry, const DrawState& state, int firstIndex,
                        int indexCount) = 0;
};

// Draws with the OpenGL ES 3.0 context that is current.
std::unique_ptr<Device> MakeGlDevice();
// Accepts everything and only counts.
std::unique_ptr<Device> MakeNullDevice();

}  // namespace varnock::render
