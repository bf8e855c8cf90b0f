// The simple solids from which every model is built. Each stands along y, centred on the origin unless it says
// otherwise.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace varnock::render::shapes {

struct Surface {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;
};

// How a shape is finished. A shape ignores what makes no sense for it.
struct Finish {
    float bevel = 0;
    glm::vec2 taper{1, 1};  // width and depth of the top, as a share of the bottom's
    glm::vec2 lean{0, 0};   // how far the top is pushed along x and z
    int sides = 10;
    bool flat = false;  // show the facets of a round shape
};

// One cross-section of a loft.
struct Section {
    float y;
    glm::vec2 size;    // width and depth
    glm::vec2 centre;  // x and z
};

Surface Box(glm::vec3 size, const Finish& finish);
Surface Cylinder(float radius, float height, const Finish& finish);
Surface Sphere(glm::vec3 radii, const Finish& finish);
// The height is that between the centres of the two rounded ends.
Surface Capsule(float radius, float height, const Finish& finish);
// A rectangle that faces up.
Surface Plane(glm::vec2 size);

// These keep the coordinates they are given, and close their ends.

// Turns a profile of (radius, y) about the y axis.
Surface Lathe(std::span<const glm::vec2> profile, const Finish& finish);
// Joins sections that are ellipses or, with 4 sides, rectangles whose corners the bevel cuts.
Surface Loft(std::span<const Section> sections, const Finish& finish);
// Gives an outline of (x, z) a thickness, half above and half below. It may be concave, but must not cross itself.
Surface Extrude(std::span<const glm::vec2> outline, float thickness, const Finish& finish);

}  // namespace varnock::render::shapes
