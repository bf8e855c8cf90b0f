// Finds opaque faces that lie on one another, facing the same way. The depth test cannot tell which of two such faces
// is in front, so the nearer one changes from frame to frame and the surface flickers. Faces that look alike, in paint,
// shade and colour slot, cannot be told apart on the screen either. Nor can faces be seen that lie against a face
// turned the other way, between two things that touch, or that are the bottoms of things on the ground (at y = 0 or
// below, or at the lowest level of a thing that stands, facing down). None of these counts, and neither does a strip
// thinner than a tenth of a millimetre along which two faces that meet edge to edge seem to cover one another only
// because their corners are rounded.
//
// It also finds the opposite fault: two faces of one plane, each a metre or more across, whose edges run side by side
// a few millimetres apart with nothing between them and no face just behind. They were meant to meet, and what lies
// behind shows through the crack as a row of dark dashes. Smaller details have such grooves and seams on purpose.
#pragma once

#include "engine/render/Mesh.h"

#include <functional>
#include <optional>
#include <unordered_map>

namespace varnock::render {

class CoplanarFaces {
public:
    struct Face {
        std::array<Vec3, 3> corners;
        Vec3 normal;
        float offset = 0;  // of the plane along its normal
        int owner = 0;
        std::size_t look = 0;
        std::uint32_t color = 0;
    };

    // Where two owners' faces cover one another: the first such spot, and how much they cover in all.
    struct Overlap {
        int first = 0, second = 0;  // the owners; the first is the one added earlier
        Vec3 at, normal;
        float area = 0;
        std::array<std::uint32_t, 2> colors;  // 0xRRGGBB, of the first two faces found
    };

    // Where two owners' faces leave a crack between them: the first such spot, and how long the cracks are in all.
    struct Gap {
        int first = 0, second = 0;  // the owners; the first is the one added earlier
        Vec3 at, normal;
        float width = 0;                      // at that spot
        float length = 0;                     // of all their cracks
        std::array<std::uint32_t, 2> colors;  // 0xRRGGBB, of the first two faces found
    };

    // Faces closer than `distance` to each other's planes and turned by less than `degrees` count as one plane;
    // they must cover more than `area` of each other. Edges of one plane closer than `gap` but not touching leave a
    // crack.
    explicit CoplanarFaces(float distance = 0.001f, float degrees = 1, float area = 1e-4f, float gap = 0.02f);

    // The triangles of a mesh as drawn with these joints (Mesh::Vertex::joint), or at rest without any. The bottom of
    // a thing that stands on something, its lowest faces turned down, is never seen.
    void Add(const Mesh& mesh, int owner, std::span<const Mat4> joints = {}, bool stands = false);
    void Add(const std::array<Vec3, 3>& corners, int owner, std::size_t look = 0, std::uint32_t color = 0xFFFFFF,
             float ground = 0);
    // Gives up the faces from that one on, and what has been added since.
    std::size_t Count() const { return faces.size(); }
    void Truncate(std::size_t count);

    // Every pair of owners, once, of which faces overlap, with at least one of them from the given face on.
    std::vector<Overlap> Find(std::size_t firstNew = 0) const;
    // Every pair of owners, once, of which two faces of one plane leave a crack between edges that run side by side,
    // with at least one of them from the given face on.
    std::vector<Gap> FindGaps(std::size_t firstNew = 0) const;

private:
    struct Cell {
        std::int32_t x, y, z, offset;
        bool operator==(const Cell&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Cell& cell) const;
    };

    Cell CellOf(const Face& face) const;
    // Whether a face turned that way covers the point, lying on it, up to `ahead` in front of it or up to `behind`
    // behind it.
    bool IsCovered(Vec3 point, Vec3 normal, float ahead = 0, float behind = 0) const;
    // The share of b that lies on a, in a's plane.
    float CommonArea(const Face& a, const Face& b, Vec3& middle) const;
    // The crack that an edge of a and an edge of b leave between them, if they do.
    std::optional<Gap> CrackBetween(const Face& a, const Face& b) const;
    // Calls `pair` for each two faces of neighbouring planes, at least one of them from `firstNew` on, whose bounds
    // come within `reach` of each other; with `taken`, only for faces that it marks.
    void ForEachNearPair(std::size_t firstNew, float reach,
                         const std::function<void(std::uint32_t, std::uint32_t)>& pair,
                         const std::vector<bool>& taken = {}) const;

    float distance, cosine, area, gap;
    std::vector<Face> faces;
    std::unordered_map<Cell, std::vector<std::uint32_t>, Hash> cells;
};

}  // namespace varnock::render
