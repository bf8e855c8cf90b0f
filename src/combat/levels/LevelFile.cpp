/*
 * Reads levels from JSON and turns their names and area-relative points into world placements.
 * Validation covers what a file can get wrong by itself, while names are looked up only in
 * Resolve, through a Site that binds the step's area and firing position. Resolve copies the
 * traits read from the file and fills in position, facing and routes.
 */
#include "combat/levels/LevelFile.h"
#include "engine/base/Lists.h"

namespace varnock::combat {
namespace {

constexpr float besideHighCover = 0.9f;

}  // namespace

// For "yard/gate" the area is yard and the position gate; a name without a slash serves as both.
// The area must stay declared before the position, which is looked up through it. It is a
// reference into the scene, so a Site must not outlive the scene file.
Site::Site(const SceneFile& scene, const std::string& name)
    : area(scene.GetArea(name.substr(0, name.find('/')))), position(area.GetPosition(name.substr(name.find('/') + 1)))
{}

Stand Site::CoverAt(const Place& place) const
{
    return place.name.empty() ? Stand{area.ToWorld(place.point)} : area.GetCover(place.name, position.stand.position);
}

Vec3 Site::OpenSpotAt(const Place& place) const
{
    const Stand stand = CoverAt(place);
    // Right and left are those of somebody who faces the player. A high cover puts him 0.9 to that
    // side; at a low cover the offset is zero.
    const Vec3 side = LookRotation(Flat(position.stand.position - stand.position)) * (stand.isRight ? Right : -Right);
    return stand.position + side * (stand.isHigh ? besideHighCover : 0);
}

void LevelFile::Person::Members(json::Fields& field)
{
    field("kind", traits.kind)("at", at)("facing", facing)("covers", covers)("patrol", patrol)("escape", escape);
    field("patrolLoops", traits.patrolLoops)("leavesAfterPatrol", traits.leavesAfterPatrol);
    field("patrolDelay", traits.patrolDelay)("patrolPause", traits.patrolPause)("look", traits.look);
    field("helmet", traits.helmet)("rolls", traits.rolls)("shouldFire", traits.shouldFire);
    field("viewDistance", traits.viewDistance)("backpack", traits.backpack)("marker", traits.marker)("until", until);
}

void LevelFile::Person::Validate() const
{
    // Resolve relies on this: with neither a place nor a patrol it starts him at the first cover.
    json::Require(at || !patrol.empty() || !covers.empty(), "a person needs a place, a patrol or a cover");
}

EnemyPlacement LevelFile::Person::Resolve(const Site& site) const
{
    EnemyPlacement placement = traits;
    for (const Place& cover : covers) {
        const Stand stand = site.CoverAt(cover);
        placement.covers.push_back({stand.position, stand.isHigh, stand.isRight});
    }
    if (!patrol.empty())
        placement.patrol = site.area.GetRoute(patrol);
    if (!escape.empty())
        placement.escape = site.area.GetRoute(escape);

    // A given place wins over the patrol's first point, and the route is then walked whole.
    const bool startsOnPatrol = !at && !placement.patrol.empty();
    placement.position = startsOnPatrol ? placement.patrol.front() : site.OpenSpotAt(at ? *at : covers.at(0));
    // He already stands on the first point, so it goes to the end. A route A, B, C becomes B, C, A
    // when it loops; otherwise the A is dropped below and he stops at C.
    if (startsOnPatrol)
        std::ranges::rotate(placement.patrol, placement.patrol.begin() + 1);
    if (startsOnPatrol && !placement.patrolLoops)
        placement.patrol.pop_back();

    const Vec3 toPlayer = Flat(site.position.stand.position - placement.position);
    // Zero looks straight at the player. If the player lies at an angle of 90, a facing of 30
    // gives 120.
    placement.facing = SignedAngle(Forward, toPlayer, Up) + facing;
    return placement;
}

void LevelFile::Prop::Members(json::Fields& field)
{
    field.Required("kind", traits.kind).Required("at", at)("facing", facing)("to", to)("marker", traits.marker);
    field("damagePlayer", traits.damagePlayer)("limit", traits.limit);
}

void LevelFile::Prop::Validate() const
{
    json::Require(to || !traits.NeedsGoal(), "a trap needs a place to aim at");
}

PropPlacement LevelFile::Prop::Resolve(const Site& site) const
{
    PropPlacement placement = traits;
    placement.position = site.OpenSpotAt(at);
    placement.facing = SignedAngle(Forward, Flat(site.position.stand.position - placement.position), Up) + facing;
    // Without a goal in the file the one in the traits stays; Validate has made sure that no prop
    // in need of one gets here without it.
    if (to)
        placement.goal = site.OpenSpotAt(*to);
    return placement;
}

void LevelFile::Step::Members(json::Fields& field)
{
    field.Required("position", position)("via", via)("crouchedRun", crouchedRun)("sneak", sneak);
    field("people", people)("props", props)("subCovers", subCovers)("subCoversLoop", subCoversLoop);
}

void LevelFile::Step::Validate() const
{
    // Zero means that no sub-cover waits for him. With three sub-covers, 0 to 3 are allowed.
    for (const Person& person : people)
        json::Require(person.until >= 0 && person.until <= Count(subCovers), "\"until\" names no sub-cover");
    const auto isBoss = [](const Person& person) { return IsBoss(person.traits.kind); };
    json::Require(subCovers.empty() || std::ranges::any_of(people, isBoss), "sub-covers need a boss");
}

void LevelFile::Validate() const
{
    // Has to come first: with no steps, the size less one below would wrap round to a huge count.
    json::Require(!steps.empty(), "there are no steps");
    // The run to another step could not know where it starts.
    for (const Step& step : std::span(steps).first(steps.size() - 1))
        json::Require(step.subCovers.empty(), "only the last step may have sub-covers");
}

}  // namespace varnock::combat

namespace varnock::json {

void Codec<combat::Place>::Read(const In& in, combat::Place& place)
{
    // A string is a name, and anything else is read as a vector.
    if (in.IsString())
        place.name = in.String();
    else
        Codec<Vec3>::Read(in, place.point);
}

void Codec<combat::Place>::Write(const Out& out, const combat::Place& place)
{
    // The name wins when both are set, just as in CoverAt.
    if (place.name.empty())
        Codec<Vec3>::Write(out, place.point);
    else
        out.String(place.name);
}

}  // namespace varnock::json
