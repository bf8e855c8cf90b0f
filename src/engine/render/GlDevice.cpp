/*
 * Implements Device on OpenGL ES 3. Begin picks the target and viewport, Clear, CopyDepths and
 * Submit then draw there, and moving to another target first resolves the one being left. The
 * `current` pointer, shared with the targets, says which one is being drawn into, with null for
 * the default framebuffer; whatever binds another framebuffer must be followed by BindCurrent.
 * Texture bindings need no such care, since a program binds its textures again for each draw.
 * `touched` gathers the area drawn since the last resolve, which limits how much is averaged.
 */
#include "engine/render/Device.h"

#include <GLES3/gl3.h>

namespace varnock::render {
namespace {

constexpr int antiAliasSamples = 4;
// Goes in front of every source, because #version must come first in a shader; the sources passed
// in must therefore have none.
constexpr std::string_view shaderPrelude =
    "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";

void Switch(GLenum feature, bool on)
{
    on ? glEnable(feature) : glDisable(feature);
}

// Rectangles that lie apart give a negative size: x from 0 to 10 against 20 to 25 gives a width of
// -10. Union takes that as empty, and Scissor raises it to 0.
PixelRect Intersection(const PixelRect& a, const PixelRect& b)
{
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::min(a.x + a.width, b.x + b.width) - x, std::min(a.y + a.height, b.y + b.height) - y};
}

// The smallest rectangle around both.
PixelRect Union(const PixelRect& a, const PixelRect& b)
{
    // An empty rectangle is passed over, or the blank one that `touched` starts from would stretch
    // the result to the origin.
    if (a.width <= 0 || a.height <= 0)
        return b;
    if (b.width <= 0 || b.height <= 0)
        return a;
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

class GlTexture : public Texture {
public:
    GlTexture(const TextureSettings& settings, GLenum storage) : settings(settings)
    {
        // A full chain down to 1 x 1: 256 x 64 gets 1 + 8 = 9 levels. The storage is fixed from
        // here on, so size and format cannot change.
        const int levels = settings.mipmaps ? 1 + int(std::log2(std::max(settings.size.x, settings.size.y))) : 1;
        const GLint filter = settings.smooth ? GL_LINEAR : GL_NEAREST;
        const GLint wrap = settings.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexStorage2D(GL_TEXTURE_2D, levels, storage, settings.size.x, settings.size.y);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, settings.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }

    GlTexture(const GlTexture&) = delete;
    ~GlTexture() override { glDeleteTextures(1, &name); }

    glm::ivec2 Size() const override { return settings.size; }
    std::size_t PixelSize() const { return settings.format == PixelFormat::Rgba ? 4 : 1; }

    void Write(PixelRect region, std::span<const std::uint8_t> pixels) override
    {
        // GL reads as much as the region asks for, whatever the span holds, so a short one would
        // be read past its end.
        if (pixels.size() < PixelSize() * region.width * region.height)
            throw std::invalid_argument("Too few pixels for the region of the texture");
        glBindTexture(GL_TEXTURE_2D, name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height,
                        settings.format == PixelFormat::Rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, pixels.data());
        if (settings.mipmaps)
            glGenerateMipmap(GL_TEXTURE_2D);
    }

    GLuint name = 0;

private:
    TextureSettings settings;
};

class GlGeometry : public Geometry {
public:
    GlGeometry(std::size_t vertexSize, std::span<const Attribute> layout)
    {
        glGenVertexArrays(1, &name);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        Bind();
        for (GLuint location = 0; location < layout.size(); ++location) {
            using enum Attribute::Type;
            const Attribute& member = layout[location];
            const GLenum type = member.type == Float        ? GL_FLOAT
                                : member.type == SignedByte ? GL_BYTE
                                                            : GL_UNSIGNED_BYTE;
            glEnableVertexAttribArray(location);
            // This captures the buffer bound to GL_ARRAY_BUFFER, hence Bind() before the loop. The
            // two normalised types reach the shader as fractions, 255 or 127 becoming 1; other
            // bytes arrive as whole numbers in floats.
            glVertexAttribPointer(location, member.components, type,
                                  member.type == UnitByte || member.type == SignedByte, GLsizei(vertexSize),
                                  reinterpret_cast<const void*>(member.offset));
        }
    }

    GlGeometry(const GlGeometry&) = delete;
    ~GlGeometry() override
    {
        glDeleteVertexArrays(1, &name);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
    }

    void Write(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices) override
    {
        Bind();
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size()), vertices.data(), usage);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(), usage);
        usage = GL_STREAM_DRAW;
    }

    GLuint name = 0;

private:
    void Bind()
    {
        // The vertex array goes first, because the index buffer binding belongs to it: in the
        // other order, the index buffer would be attached to whichever vertex array was bound
        // before.
        glBindVertexArray(name);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    }

    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLenum usage = GL_STATIC_DRAW;  // until it is written a second time
};

class GlProgram : public Program {
public:
    GlProgram() : name(glCreateProgram()) {}
    GlProgram(const GlProgram&) = delete;
    ~GlProgram() override { glDeleteProgram(name); }

    void Link(std::string_view vertexSource, std::string_view fragmentSource)
    {
        Compile(GL_VERTEX_SHADER, vertexSource);
        Compile(GL_FRAGMENT_SHADER, fragmentSource);
        glLinkProgram(name);
        GLint linked = 0;
        glGetProgramiv(name, GL_LINK_STATUS, &linked);
        if (!linked)
            throw Complaint(glGetProgramInfoLog, name);
    }

    void Set(std::string_view uniform, float value) override { glUniform1f(Find(uniform), value); }
    void Set(std::string_view uniform, glm::vec2 value) override { glUniform2fv(Find(uniform), 1, &value.x); }
    void Set(std::string_view uniform, glm::vec3 value) override { glUniform3fv(Find(uniform), 1, &value.x); }
    void Set(std::string_view uniform, glm::vec4 value) override { glUniform4fv(Find(uniform), 1, &value.x); }

    void Set(std::string_view uniform, const glm::mat4& value) override
    {
        glUniformMatrix4fv(Find(uniform), 1, GL_FALSE, &value[0].x);
    }

    void Set(std::string_view uniform, std::span<const glm::vec4> values) override
    {
        glUniform4fv(Find(uniform), GLsizei(values.size()), reinterpret_cast<const float*>(values.data()));
    }

    void Set(std::string_view sampler, const Texture& texture) override
    {
        const GLint location = Find(sampler);
        // A sampler gets the next free texture unit when it is first set, and keeps it, as the
        // program remembers the value: the first three take units 0, 1 and 2. Names unknown to the
        // program share location -1 and so one unit, and GL ignores the glUniform1i for them.
        auto unit = std::ranges::find(units, location, &Unit::location);
        if (unit == units.end()) {
            glUniform1i(location, GLint(units.size()));
            unit = units.insert(unit, {location});
        }
        // Just the GL name is kept and bound later by Use, so the texture has to live until the
        // draw.
        unit->texture = static_cast<const GlTexture&>(texture).name;
    }

    void Use() const
    {
        glUseProgram(name);
        // Bindings belong to the context, and other programs and uploads change them, so all are
        // made again.
        for (GLenum unit = 0; unit < units.size(); ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, units[unit].texture);
        }
    }

private:
    struct Unit {
        GLint location;
        GLuint texture = 0;
    };

    static std::runtime_error Complaint(decltype(glGetShaderInfoLog) readLog, GLuint object)
    {
        std::array<char, 2048> log{};
        readLog(object, log.size(), nullptr, log.data());
        return std::runtime_error(fmt::format("Cannot build a shader: {}", log.data()));
    }

    void Compile(GLenum stage, std::string_view source)
    {
        const std::string text = fmt::format("{}{}", shaderPrelude, source);
        const char* characters = text.c_str();
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &characters, nullptr);
        glCompileShader(shader);
        glAttachShader(name, shader);
        glDeleteShader(shader);  // it now goes with the program
        // While attached, the shader is only marked for deletion, so its status and log can still
        // be read.
        GLint compiled = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (!compiled)
            throw Complaint(glGetShaderInfoLog, shader);
    }

    // Also makes the program current, as setting the uniform requires.
    GLint Find(std::string_view uniform)
    {
        glUseProgram(name);
        auto found = locations.find(uniform);
        // A name that the program lacks is cached as -1, which GL ignores in the glUniform calls,
        // so setting an unused uniform does nothing.
        if (found == locations.end())
            found = locations.emplace(uniform, glGetUniformLocation(name, std::string(uniform).c_str())).first;
        return found->second;
    }

    GLuint name;
    std::map<std::string, GLint, std::less<>> locations;
    std::vector<Unit> units;
};

// A texture that can be drawn into. `resolved` is the framebuffer around that texture; with
// anti-aliasing `drawn` is a second one with multisampled buffers, otherwise both are the same.
class GlTarget : public Target {
public:
    // `current` is the device's note of the target being drawn into, which must not outlive that target.
    GlTarget(const TargetSettings& settings, std::shared_ptr<GlTarget*> current)
        : isShadowMap(settings.kind == TargetSettings::Kind::ShadowMap),
          picture({.size = settings.size}, isShadowMap ? GL_DEPTH_COMPONENT16 : GL_RGBA8),
          samples(settings.antiAliased ? antiAliasSamples : 0),
          current(std::move(current))
    {
        // Applies to the picture, which its constructor left bound. Reads through a
        // sampler2DShadow then return the result of a depth comparison.
        if (isShadowMap)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        resolved = drawn = MakeFramebuffer();
        glFramebufferTexture2D(GL_FRAMEBUFFER, isShadowMap ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               picture.name, 0);
        if (samples > 0) {
            drawn = MakeFramebuffer();
            Attach(GL_COLOR_ATTACHMENT0, GL_RGBA8);
        }
        // Attach works on the framebuffer made last, which is `drawn`. With 0 samples it makes an
        // ordinary buffer, so both attachments match.
        if (settings.kind == TargetSettings::Kind::ColorAndDepth)
            Attach(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24);
    }

    ~GlTarget() override
    {
        // Without this, the device would go on to use a target that is gone.
        if (*current == this)
            *current = nullptr;
        const std::array framebuffers{drawn, resolved};
        glDeleteFramebuffers(framebuffers.size(), framebuffers.data());
        glDeleteRenderbuffers(GLsizei(buffers.size()), buffers.data());
    }

    const Texture& Picture() const override { return picture; }

    // Averages the samples into the picture, once after each time that it is drawn into, as far as it was.
    void Resolve()
    {
        // Cleared even when there is nothing to average, so that old areas do not pile up.
        const PixelRect area = std::exchange(touched, {});
        if (area.width <= 0 || area.height <= 0 || drawn == resolved)
            return;
        // A scissor would clip the blit. Source and destination are the same rectangle, as GL
        // demands when resolving samples. Both framebuffer bindings are left changed; Begin and
        // Read bind afresh afterwards.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
        const int right = area.x + area.width, top = area.y + area.height;
        glBlitFramebuffer(area.x, area.y, right, top, area.x, area.y, right, top, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    GLuint drawn = 0;
    GLuint resolved = 0;
    PixelRect touched{};  // since it was last resolved
    // Declared ahead of `picture`, whose initialiser reads it.
    const bool isShadowMap;

private:
    static GLuint MakeFramebuffer()
    {
        GLuint name = 0;
        glGenFramebuffers(1, &name);
        glBindFramebuffer(GL_FRAMEBUFFER, name);
        return name;
    }

    void Attach(GLenum attachment, GLenum storage)
    {
        glGenRenderbuffers(1, &buffers.emplace_back());
        glBindRenderbuffer(GL_RENDERBUFFER, buffers.back());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, storage, picture.Size().x, picture.Size().y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffers.back());
    }

    GlTexture picture;
    int samples;
    std::vector<GLuint> buffers;
    std::shared_ptr<GlTarget*> current;
};

class GlDevice : public Device {
public:
    GlDevice()
    {
        // Rows are packed without padding. At the default of 4, GL would take a row of 5 one-byte
        // pixels to be 8 bytes long.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glFrontFace(GL_CW);
        glDisable(GL_DITHER);
    }

    std::unique_ptr<Texture> MakeTexture(const TextureSettings& settings, std::span<const std::uint8_t> pixels) override
    {
        auto texture = std::make_unique<GlTexture>(settings, settings.format == PixelFormat::Rgba ? GL_RGBA8 : GL_R8);
        const PixelRect whole{0, 0, settings.size.x, settings.size.y};
        // New storage has undefined contents, so a texture made without pixels is filled with
        // zeros.
        if (pixels.empty())
            texture->Write(whole, std::vector<std::uint8_t>(texture->PixelSize() * whole.width * whole.height));
        else
            texture->Write(whole, pixels);
        return texture;
    }

    std::unique_ptr<Geometry> MakeGeometry(std::size_t vertexSize, std::span<const Attribute> layout) override
    {
        return std::make_unique<GlGeometry>(vertexSize, layout);
    }

    std::unique_ptr<Target> MakeTarget(const TargetSettings& settings) override
    {
        auto target = std::make_unique<GlTarget>(settings, current);
        BindCurrent();
        return target;
    }

    std::unique_ptr<Program> MakeProgram(std::string_view vertexSource, std::string_view fragmentSource) override
    {
        auto program = std::make_unique<GlProgram>();
        program->Link(vertexSource, fragmentSource);
        return program;
    }

    void Begin(Target* target, PixelRect area) override
    {
        // A second Begin on the same target skips the resolve, and its areas add up in `touched`.
        // An anti-aliased picture is therefore up to date only after the Begin of another target,
        // or a Read.
        if (*current && *current != target)
            (*current)->Resolve();
        *current = static_cast<GlTarget*>(target);
        viewport = area;
        Touch();
        BindCurrent();
        glViewport(area.x, area.y, area.width, area.height);
    }

    void Clear(std::optional<glm::vec4> color) override
    {
        // glClear heeds the scissor and the depth mask but not the viewport, so both are set
        // first, whatever the last draw left.
        Scissor(viewport);
        glDepthMask(GL_TRUE);
        if (color)
            glClearColor(color->r, color->g, color->b, color->a);
        glClear((*current ? GL_DEPTH_BUFFER_BIT : 0) | (color ? GL_COLOR_BUFFER_BIT : 0));
    }

    void CopyDepths(const Target& from, glm::ivec2 origin) override
    {
        // Without a scissor and between maps of one format, this is a plain copy.
        Scissor(std::nullopt);
        glDepthMask(GL_TRUE);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<const GlTarget&>(from).resolved);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, *current ? (*current)->drawn : 0);
        // `origin` is a corner in the source, and the viewport gives the size and the destination:
        // an origin of (64, 0) and a 32 x 32 viewport at (0, 0) copy x from 64 to 96 onto 0 to 32.
        glBlitFramebuffer(origin.x, origin.y, origin.x + viewport.width, origin.y + viewport.height, viewport.x,
                          viewport.y, viewport.x + viewport.width, viewport.y + viewport.height, GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
        BindCurrent();
    }

    Pixels Read(Target* target, PixelRect region) override
    {
        auto* source = static_cast<GlTarget*>(target);
        if (source)
            source->Resolve();
        Pixels pixels{{region.width, region.height}, std::vector<std::uint8_t>(4uL * region.width * region.height)};
        glBindFramebuffer(GL_FRAMEBUFFER, source ? source->resolved : 0);
        glReadPixels(region.x, region.y, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
        BindCurrent();
        // GL returns the bottom row first.
        pixels.TurnUpsideDown();
        return pixels;
    }

private:
    // Sets blending, depth, culling and scissor afresh, so a draw inherits none of these from the
    // one before.
    void Submit(Program& program, const Geometry& geometry, const DrawState& state, int firstIndex,
                int indexCount) override
    {
        Switch(GL_BLEND, state.blend != Blend::Off);
        switch (state.blend) {
        case Blend::Off: break;
        case Blend::Alpha:
            // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 *
            // 0.5 = 0.75, where the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Blend::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case Blend::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
        }
        // GL writes no depths while the test is off, so Write keeps it on and lets everything pass
        // with GL_ALWAYS.
        Switch(GL_DEPTH_TEST, state.depth != Depth::Off);
        glDepthMask(state.depth == Depth::TestAndWrite || state.depth == Depth::Write);
        glDepthFunc(state.depth == Depth::Write ? GL_ALWAYS : GL_LEQUAL);
        Switch(GL_CULL_FACE, state.cull != Cull::Off);
        glCullFace(state.cull == Cull::Front ? GL_FRONT : GL_BACK);
        Scissor(state.scissor);

        static_cast<GlProgram&>(program).Use();
        glBindVertexArray(static_cast<const GlGeometry&>(geometry).name);
        // The offset is in bytes: a first index of 6 gives 24.
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
    }

    void Confine(std::optional<PixelRect> area) override
    {
        // Later draws may reach beyond the old limit, so the touched area grows at once.
        confined = area;
        Touch();
    }

    // Notes what drawing may reach now, for the resolve.
    void Touch() const
    {
        if (*current)
            (*current)->touched = Union((*current)->touched, confined ? Intersection(viewport, *confined) : viewport);
    }

    void Scissor(std::optional<PixelRect> area) const
    {
        // The limit holds for targets with colour; the default framebuffer and shadow maps are
        // drawn without it.
        if (confined && *current && !(*current)->isShadowMap)
            area = area ? Intersection(*area, *confined) : *confined;
        Switch(GL_SCISSOR_TEST, area.has_value());
        // GL rejects a negative size and would keep the old scissor; 0 lets nothing through.
        if (area)
            glScissor(area->x, area->y, std::max(area->width, 0), std::max(area->height, 0));
    }

    void BindCurrent() const { glBindFramebuffer(GL_FRAMEBUFFER, *current ? (*current)->drawn : 0); }

    // The targets share this pointer, so one that outlives the device can still look at it and
    // clear it.
    std::shared_ptr<GlTarget*> current = std::make_shared<GlTarget*>();
    PixelRect viewport;
    std::optional<PixelRect> confined;
};

}  // namespace

// The constructor calls GL, so a context must be current by now.
std::unique_ptr<Device> MakeGlDevice()
{
    return std::make_unique<GlDevice>();
}

}  // namespace varnock::render
