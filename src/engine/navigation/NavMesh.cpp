/*
 * Builds a walkable mesh with Recast from boxes around the fixed colliders and searches it with
 * Detour. Bake turns the boxes into cells, removes those where nobody can stand, traces the rest
 * into polygons and packs them into Data. NearestPoint and FindPath only read Data, and find
 * nothing while there is none.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/physics/Physics.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace varnock::navigation {
namespace {

constexpr float cellSize = 0.25f;
constexpr float cellHeight = 0.1f;
constexpr float steepestSlope = 45;
// Cells become units through cellSize on the ground and cellHeight upwards: a radius of 1 is 0.25,
// a headroom of 17 is 1.7 and a climb of 4 is 0.4.
constexpr int walkerRadiusCells = 1;
constexpr int walkerHeightCells = 17;
constexpr int walkerClimbCells = 4;
// These two are areas. A cell covers 0.0625 square units, so islands below 0.5 are dropped, and
// regions below 25 are merged into a neighbour where possible.
constexpr int smallestIslandCells = 8;
constexpr int smallestRegionCells = 400;
constexpr int longestEdgeCells = 48;
constexpr float edgeTolerance = 1.1f;
constexpr float heightSampleSpacing = 2;
constexpr float heightTolerance = 0.2f;
constexpr int searchNodes = 2048;
constexpr int longestPath = 256;
// How far from the mesh the two ends of a path may lie.
constexpr float pathEndReach = 2;

// Recast's objects must go back to its own free functions, not to delete.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// The corners of a box. Corner i is on the positive side of x, y and z where bits 0, 1 and 2 of i are set.
using Solid = std::array<Vec3, 8>;
// The winding matters, because Recast judges a face by its normal. Triangle 2, 6, 7 of the top has
// a normal along +y; reversed, the top would be lost and the underside would count as floor.
constexpr std::array boxTriangles{2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 0, 2, 3, 0, 3, 1,
                                  4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};

// Round shapes stand in the way as the boxes around them.
std::vector<Solid> FixedSolids(const std::vector<physics::Shape>& obstacles)
{
    std::vector<physics::Shape> shapes = physics::FixedShapes();
    shapes.insert(shapes.end(), obstacles.begin(), obstacles.end());
    std::vector<Solid> solids;
    for (const physics::Shape& shape : shapes) {
        Solid& corners = solids.emplace_back();
        for (int i = 0; i < 8; ++i) {
            // Corner 5 has bits 0 and 2 set, which gives (1, -1, 1).
            const Vec3 side(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            corners[i] = shape.centre + shape.rotation * (side * (shape.halfCore + shape.radius));
        }
    }
    return solids;
}

void Rasterize(rcContext& context, const Solid& solid, rcHeightfield& field)
{
    constexpr int count = boxTriangles.size() / 3;
    // Faces that are too steep keep the area 0, which is RC_NULL_AREA. They are rasterized all the
    // same, so that walls block the way.
    std::array<unsigned char, count> areas{};
    rcMarkWalkableTriangles(&context, steepestSlope, &solid[0].x, 8, boxTriangles.data(), count, areas.data());
    rcRasterizeTriangles(&context, &solid[0].x, 8, boxTriangles.data(), areas.data(), count, field, walkerClimbCells);
}

// Only the faces of a solid are rasterized, which would leave the floor inside a tall one walkable.
void FillInside(rcContext& context, const Solid& solid, rcCompactHeightfield& field)
{
    const float bottom = solid[0].y, top = solid[2].y;
    // If corners 1 and 5 are level with corner 0, so is corner 4, and the base is horizontal.
    // Tilted boxes are not filled, and under the top of one lower than the headroom nobody could
    // stand anyway.
    const bool upright = std::abs(solid[5].y - bottom) < cellHeight && std::abs(solid[1].y - bottom) < cellHeight;
    if (!upright || top - bottom < walkerHeightCells * cellHeight)
        return;
    // The corners go around the base; in the order 0, 1, 4, 5 the outline would cross itself.
    const std::array outline{solid[0], solid[1], solid[5], solid[4]};
    // Lowering the range catches a floor just under the base and spares the top. A box from 0 to 3
    // clears -0.4 to 2.6, so one can still walk on it at 3.
    const float climb = walkerClimbCells * cellHeight;
    rcMarkConvexPolyArea(&context, &outline[0].x, 4, bottom - climb, top - climb, RC_NULL_AREA, field);
}

Owned<rcCompactHeightfield> FindWalkableCells(rcContext& context, std::span<const Solid> solids, Vec3 min, Vec3 max)
{
    int width = 0, depth = 0;
    rcCalcGridSize(&min.x, &max.x, cellSize, &width, &depth);
    Owned<rcHeightfield> field(rcAllocHeightfield(), rcFreeHeightField);
    rcCreateHeightfield(&context, *field, width, depth, &min.x, &max.x, cellSize, cellHeight);
    for (const Solid& solid : solids)
        Rasterize(context, solid, *field);
    // This has to precede the headroom filter. It passes walkability from a floor to a low
    // obstacle just above it, and that same obstacle leaves the floor without headroom.
    rcFilterLowHangingWalkableObstacles(&context, walkerClimbCells, *field);
    rcFilterWalkableLowHeightSpans(&context, walkerHeightCells, *field);

    Owned<rcCompactHeightfield> cells(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    rcBuildCompactHeightfield(&context, walkerHeightCells, walkerClimbCells, *field, *cells);
    for (const Solid& solid : solids)
        FillInside(context, solid, *cells);
    // Eroding comes last, so that the margin is also kept around the solids filled above.
    rcErodeWalkableArea(&context, walkerRadiusCells, *cells);
    return cells;
}

// The result points into both meshes without copying them, so they must live until
// dtCreateNavMeshData has packed it.
dtNavMeshCreateParams Describe(const rcPolyMesh& polygons, const rcPolyMeshDetail& heights)
{
    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = heights.meshes;
    params.detailVerts = heights.verts;
    params.detailVertsCount = heights.nverts;
    params.detailTris = heights.tris;
    params.detailTriCount = heights.ntris;
    params.walkableHeight = walkerHeightCells * cellHeight;
    params.walkableRadius = walkerRadiusCells * cellSize;
    params.walkableClimb = walkerClimbCells * cellHeight;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    params.cs = cellSize;
    params.ch = cellHeight;
    params.buildBvTree = true;
    return params;
}

}  // namespace

// The query keeps a pointer to the mesh, so the two are made and dropped together.
struct NavMesh::Data {
    struct Place {
        dtPolyRef polygon = 0;
        Vec3 point;
    };

    // The search covers a box that extends by reach along each axis, so the point found may lie
    // farther off than reach: a corner of the box for 2 is 3.46 away. NearestPoint therefore
    // checks the distance again. Polygon 0 means that none was found.
    std::optional<Place> Locate(Vec3 point, float reach) const
    {
        Place place;
        const Vec3 extent(reach);
        query.findNearestPoly(&point.x, &extent.x, &filter, &place.polygon, &place.point.x);
        return place.polygon ? std::optional(place) : std::nullopt;
    }

    dtNavMesh mesh;
    dtNavMeshQuery query;
    dtQueryFilter filter;
};

// Defined here because the unique_ptr needs the complete Data.
NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

void NavMesh::Bake(Vec3 min, Vec3 max, const std::vector<physics::Shape>& obstacles)
{
    // Dropping the old mesh first means that each early return below leaves none, rather than an
    // outdated one.
    data.reset();
    if (glm::any(glm::lessThan(max - min, Vec3(cellSize))))
        return;

    rcContext context(false);
    const auto cells = FindWalkableCells(context, FixedSolids(obstacles), min, max);
    Owned<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
    Owned<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
    Owned<rcPolyMeshDetail> heights(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    const bool built =
        rcBuildDistanceField(&context, *cells) &&
        rcBuildRegions(&context, *cells, 0, smallestIslandCells, smallestRegionCells) &&
        rcBuildContours(&context, *cells, edgeTolerance, longestEdgeCells, *contours) &&
        rcBuildPolyMesh(&context, *contours, DT_VERTS_PER_POLYGON, *polygons) &&
        rcBuildPolyMeshDetail(&context, *polygons, *cells, heightSampleSpacing, heightTolerance, *heights);
    if (!built)
        return;

    // Detour's default filter refuses polygons without a flag, and Recast leaves the flags at 0.
    std::fill_n(polygons->flags, polygons->npolys, 1);
    dtNavMeshCreateParams params = Describe(*polygons, *heights);
    unsigned char* bytes = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &bytes, &size))
        return;
    data = std::make_unique<Data>();
    // With this flag the mesh owns the bytes and frees them.
    data->mesh.init(bytes, size, DT_TILE_FREE_DATA);
    data->query.init(&data->mesh, searchNodes);
}

std::optional<Vec3> NavMesh::NearestPoint(Vec3 point, float reach) const
{
    const auto place = data ? data->Locate(point, reach) : std::nullopt;
    if (!place || glm::distance(place->point, point) > reach)
        return std::nullopt;
    return place->point;
}

std::vector<Vec3> NavMesh::FindPath(Vec3 from, Vec3 to) const
{
    if (!data)
        return {};
    const auto start = data->Locate(from, pathEndReach);
    const auto end = data->Locate(to, pathEndReach);
    if (!start || !end)
        return {};

    std::array<dtPolyRef, longestPath> corridor;
    int length = 0;
    data->query.findPath(start->polygon, end->polygon, &start->point.x, &end->point.x, &data->filter, corridor.data(),
                         &length, longestPath);
    // For a goal out of reach Detour returns a corridor towards the nearest polygon it found, so
    // only the last entry tells whether the way arrives. This also rejects a corridor cut short at
    // longestPath.
    if (length == 0 || corridor[length - 1] != end->polygon)
        return {};

    std::vector<Vec3> corners(longestPath);
    int count = 0;
    data->query.findStraightPath(&start->point.x, &end->point.x, corridor.data(), length, &corners[0].x, nullptr,
                                 nullptr, &count, longestPath);
    corners.resize(count);
    return corners;
}

}  // namespace varnock::navigation
