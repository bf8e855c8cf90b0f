/*
 * Turns the places of a chapter's scene, written in the frame of their area, into world positions.
 * A firing position names a cover, and the cover's model together with the point to be faced
 * decides where its user stands, whether he is behind high cover and which side he shoots from.
 * Enemies' covers go through the same calculation, with the side left open. The covers also join
 * the scenery as parts of the scene's model.
 */
#include "combat/levels/SceneFile.h"

namespace varnock::combat {
namespace {

// Compared with the top of the cover's bounds; a cover of exactly this height is still low.
constexpr float tallestLowCover = 1.4f;
constexpr float gapBehindCover = 0.6f;
// How far in from the end of a cover its user stands.
constexpr float highCoverInset = 0.3f, lowCoverInset = 0.55f;
// Of a firing position, in its frame, for a cover that is used from the right.
constexpr Vec3 usualStart{1.5f, 0, -8};

// The result refers into the map, so it is good only while the scene lives and the entry stays.
template <class T>
const T& Named(const std::map<std::string, T>& things, const std::string& name, std::string_view kind)
{
    const auto found = things.find(name);
    json::Require(found != things.end(), fmt::format("there is no {} \"{}\"", kind, name));
    return found->second;
}

// Prefers the solids to the mesh. Each box is centred on its own origin, then rotated, then moved
// to its centre; a model without solids falls back on its mesh.
render::Bounds SolidBounds(const render::Model& model)
{
    render::Bounds bounds;
    for (const render::Model::Solid& solid : model.solids)
        bounds.Add(render::Bounds{-solid.size / 2.f, solid.size / 2.f}.Transformed(
            glm::translate(Mat4(1), solid.center) * glm::mat4_cast(solid.rotation)));
    return bounds.IsEmpty() ? model.mesh.bounds : bounds;
}

// Without a side given, he kneels behind the middle of a low cover, and takes the nearer end of a high one.
Stand StandBehind(const SceneArea& area, const SceneArea::Cover& cover, Vec3 opponent, std::optional<bool> side)
{
    const Vec3 origin = area.ToWorld(cover.at);
    // Without a model there is nothing to measure, so he stands on the spot itself, as behind low
    // cover.
    if (cover.model.empty())
        return {origin, false, side.value_or(true)};

    const Quat frame = Euler(0, area.turn + cover.turn, 0);
    const Vec3 toOpponent = glm::inverse(frame) * (opponent - origin);
    const render::Bounds bounds = SolidBounds(*render::Models::Get(cover.model));
    // The sign tells which broad side the opponent is on, and also turns left and right around.
    // For an opponent at (2, 0, -6) it is -1, so 2 * -1 is negative and he is on the user's left.
    const float ahead = toOpponent.z >= 0 ? 1 : -1;
    const bool isHigh = bounds.max.y > tallestLowCover;
    const bool isRight = side.value_or(toOpponent.x * ahead >= 0);

    Vec3 spot = Flat(bounds.Center()) - Forward * ahead * (bounds.Extents().z + gapBehindCover);
    // For a half width of 1, a high cover puts him 0.7 from the middle, and a low one with a given
    // side 0.45.
    if (isHigh || side)
        spot.x += (isRight ? ahead : -ahead) * (bounds.Extents().x - (isHigh ? highCoverInset : lowCoverInset));
    return {origin + frame * spot, isHigh, isRight};
}

}  // namespace

void SceneArea::Position::Members(json::Fields& field)
{
    field.Required("cover", cover).Required("look", look)("isRight", isRight)("start", start);
}

void SceneArea::Emitter::Members(json::Fields& field)
{
    field.Required("effect", effect)("at", at)("scale", scale)("in", in);
}

void SceneArea::Members(json::Fields& field)
{
    field("at", at)("turn", turn)("positions", positions)("covers", covers)("routes", routes);
    field("effects", effects)("scenery", scenery);
}

FiringPosition SceneArea::GetPosition(const std::string& name) const
{
    const Position& described = Named(positions, name, "firing position");
    FiringPosition position{.look = ToWorld(described.look)};
    // The look point plays the opponent here. The side is passed as a definite value, so the
    // player uses an end of a low cover too.
    position.stand = StandBehind(*this, Named(covers, described.cover, "cover"), position.look, described.isRight);
    // Mirrored for the left side. Facing needs both the look and the stand, so the start comes
    // last.
    const Vec3 behind = usualStart * Vec3(described.isRight ? 1 : -1, 1, 1);
    position.start = described.start ? ToWorld(*described.start) : position.stand.position + position.Facing() * behind;
    return position;
}

Stand SceneArea::GetCover(const std::string& name, Vec3 opponent) const
{
    return StandBehind(*this, Named(covers, name, "cover"), opponent, std::nullopt);
}

std::vector<Vec3> SceneArea::GetRoute(const std::string& name) const
{
    // A copy, so that the scene keeps its points in the area's frame.
    std::vector<Vec3> route = Named(routes, name, "route");
    for (Vec3& point : route)
        point = ToWorld(point);
    return route;
}

void SceneFile::Members(json::Fields& field)
{
    field("lighting", lighting)("colors", colors).Required("areas", areas)("scenery", scenery);
}

const SceneArea& SceneFile::GetArea(const std::string& name) const
{
    return Named(areas, name, "area");
}

render::ModelFile SceneFile::Scenery() const
{
    render::ModelFile model{.colors = colors, .parts = scenery};
    for (const auto& [name, area] : areas) {
        // The group carries the area's place and turn, so its parts keep their local coordinates,
        // just as ToWorld expects of points.
        render::ModelPart group{.parts = area.scenery, .at = area.at, .turn = Up * area.turn};
        for (const auto& [coverName, cover] : area.covers)
            if (!cover.model.empty())
                group.parts.push_back({.model = cover.model,
                                       .colors = cover.colors,
                                       .at = cover.at,
                                       .turn = Up * cover.turn,
                                       .rigid = true,
                                       .solid = true});
        model.parts.push_back(std::move(group));
    }
    return model;
}

}  // namespace varnock::combat
