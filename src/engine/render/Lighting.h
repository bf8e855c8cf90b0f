#pragma once

#include "engine/base/Json.h"

namespace varnock::render {

struct Mesh;

struct Sun {
    float heading = 135;   // where it stands, in degrees to the right of forward
    float elevation = 44;  // degrees above the horizon
    Color color = Color::Hex(0xFFEFD2);
    float intensity = 1;
    float shadowDistance = 70;  // metres from the camera; 0 casts no shadows

    Vec3 Direction() const { return Euler(-elevation, heading, 0) * Forward; }  // towards it

    void Members(json::Fields& field);
    bool operator==(const Sun&) const = default;
};

struct Sky {
    Color zenith = Color::Hex(0x2F86DC);
    Color middle = Color::Hex(0x8CC4EE);
    Color horizon = Color::Hex(0xEBE4D4);
    Color glow = Color::Hex(0xFFF4D6, 0.7f);  // the sun or moon and its halo; an opacity of 0 hides them
    Color cloud = White;
    float clouds = 0.5f;  // from none to overcast
    float stars = 0;      // from none to a clear night

    void Members(json::Fields& field);
    bool operator==(const Sky&) const = default;
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

constexpr auto EnumNames(FogMode)
{
    return std::array{"Linear", "Exponential", "ExponentialSquared"};
}

struct Fog {
    bool enabled = true;
    FogMode mode = FogMode::Linear;
    Color color = Sky{}.horizon;
    float start = 30, end = 320;  // of the linear mode, in metres
    float density = 0.005f;       // of the exponential modes, per metre

    void Members(json::Fields& field);
};

// The light and air of a scene. The defaults are a clear afternoon; anything may be changed at any time.
struct Lighting {
    Sun sun;
    Color skyLight = Color::Hex(0xAAB9DA);     // what lights the shadows, from above
    Color groundLight = Color::Hex(0xA39A94);  // and from below
    Sky sky;
    Fog fog;

    // Bright and even, for showing one model to a camera that looks along +z.
    static Lighting Studio();

    void Members(json::Fields& field);
};

// The dome, stars, sun and clouds, as directions from the viewer, from the back to the front.
Mesh BuildSky(const Sky& sky, Vec3 toSun);

}  // namespace varnock::render
