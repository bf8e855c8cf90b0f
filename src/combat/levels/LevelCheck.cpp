/*
 * Plays a level plan through on paper and collects a sentence for each thing that would spoil it.
 * The inspector walks the steps in order, carrying the player's place from run to run, and tests
 * footing, ways, props and lines of fire against the colliders and the navigation mesh. Whether
 * somebody can be shot is decided by WhyOutOfReach, which rebuilds the camera as it would stand
 * when aimed at him. The small tests return an empty string when all is well, and Report drops
 * those, so callers pass results on unchecked.
 */
#include "combat/levels/LevelCheck.h"

#include "engine/base/Lists.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/View.h"

namespace varnock::combat {
namespace {

constexpr float personHeight = 1.8f, headHeight = 1.62f, chestHeight = 1.35f, kneeHeight = 0.6f;
constexpr float personRadius = 0.2f, sightRadius = 0.06f;
constexpr float leanOut = 0.5f;
constexpr float smallestShareOfScreen = 0.03f;
// Shots start some way in front of the camera.
constexpr float nearestTarget = 8, longestShot = 106;
// Degrees off the middle of the view, well inside what the player can turn to.
constexpr float widestTurn = 35, steepestTurn = 20;
// How far a point may lie from the navigation mesh and still count as on it.
constexpr float meshReach = 0.4f;

// Sweeps a sphere from one point to the other and stops there, so what lies behind the far point
// does not count.
bool IsBlocked(Vec3 from, Vec3 to, float radius)
{
    return physics::SphereCast({from, Normalized(to - from)}, radius, glm::distance(from, to)).has_value();
}

std::string WhyNoFooting(Vec3 point)
{
    // The sphere hangs at knee height: with its centre at 0.6 and a radius of 0.2 it starts 0.4
    // above the point, so the ground and low kerbs do not count as obstacles.
    if (!physics::OverlapSphere(point + Up * kneeHeight, personRadius).empty())
        return "is inside something";
    return navigation::NavMesh::Instance().NearestPoint(point, meshReach) ? "" : "is off the navigation mesh";
}

bool IsTarget(EnemyKind kind)
{
    return kind == EnemyKind::Target;
}

class Inspector {
public:
    std::vector<std::string> Inspect(const LevelPlan& plan) &&
    {
        // The bulks of all steps are gathered before the first inspection, because a prop of a
        // later step can also hide somebody in this one. The comparison relies on the order of
        // PropKind: kinds up to Vehicle stop bullets.
        for (const LevelPlan::Step& step : plan.steps)
            for (const PropPlacement& prop : step.props)
                if (prop.kind <= PropKind::Vehicle)
                    bulks.push_back(prop.Bulk());
        const bool hasTarget = plan.Has(IsTarget);

        Vec3 runner = plan.Spawn();
        Report("the start", WhyNoFooting(runner));
        for (const LevelPlan::Step& step : plan.steps) {
            // Counts from 1, so it also serves below as the index of the first later step.
            ++stepNumber;
            Report("the firing position", WhyNoFooting(step.run.back()));
            // The exchange hands over the old place and stores the new one, so the run is tested
            // leg by leg. With the player at S and a run of A, B, the legs are S to A and A to B,
            // and the next step's run starts from B.
            for (Vec3 point : step.run)
                if (IsBlocked(std::exchange(runner, point) + Up * chestHeight, point + Up * chestHeight, sightRadius))
                    Report("the run", "goes through something");
            InspectPeople(step);
            InspectProps(step);
            // A single target anywhere in the level makes one necessary in each step.
            if (hasTarget && std::ranges::none_of(step.people, IsTarget, &EnemyPlacement::kind))
                Report("the step", "has no target");
            for (const LevelPlan::Step& later : std::span(plan.steps).subspan(stepNumber))
                InspectLineOfFire(step, later);
        }
        return std::move(faults);
    }

private:
    void InspectPeople(const LevelPlan::Step& step)
    {
        const auto isCivilian = [](const EnemyPlacement& person) { return person.kind == EnemyKind::Civilian; };
        // This also holds for an empty list, so a step without people is reported too.
        if (std::ranges::all_of(step.people, isCivilian))
            Report("the step", "has no enemy");
        for (int i = 0; i < Count(step.people); ++i) {
            const EnemyPlacement& person = step.people[i];
            const std::string name = fmt::format("person {}", i + 1);
            InspectWays(name, person);
            if (!isCivilian(person))
                for (const FiringPosition& from : step.PositionsFacing(i))
                    InspectSight(name, person, from);
            // Looks only at the people before this one, so that a pair is reported once. Two of
            // them collide when their starting places are less than 0.4 apart.
            for (const EnemyPlacement& other : std::span(step.people).first(i))
                if (glm::distance(person.position, other.position) < 2 * personRadius)
                    Report(name, "stands in another");
        }
    }

    void InspectProps(const LevelPlan::Step& step)
    {
        const Vec3 camera = RestingCamera(step.site.position);
        for (int i = 0; i < Count(step.props); ++i) {
            const PropPlacement& prop = step.props[i];
            const std::string name = fmt::format("prop {}", i + 1);
            // Needs the scene without this level's props, since a collider of the prop itself
            // would be found at its centre.
            if (!physics::OverlapSphere(prop.Bulk().centre, personRadius).empty())
                Report(name, "is inside something");
            if (IsBlocked(camera, prop.WeakSpot(), sightRadius))
                Report(name, "is out of sight");
        }
        const auto isGuard = [](const EnemyPlacement& person) { return person.kind == EnemyKind::Guard; };
        if (std::ranges::any_of(step.people, isGuard) && std::ranges::none_of(step.props, &PropPlacement::Explodes))
            Report("the guard", "has no explosive");
    }

    // The people of a later step cannot be seen yet, but they stop bullets.
    void InspectLineOfFire(const LevelPlan::Step& step, const LevelPlan::Step& later)
    {
        const Vec3 camera = RestingCamera(step.site.position);
        for (const EnemyPlacement& hidden : later.people) {
            const auto body = physics::Shape::Sphere(personHeight / 3, hidden.position + Up * chestHeight);
            // Tells whether the hidden person's body, a sphere of radius 0.6 at chest height, lies
            // on the shot at somebody standing at these feet.
            auto shields = [&](Vec3 feet) {
                const Vec3 shot = feet + Up * chestHeight - camera;
                // A civilian counts behind the target as well, as far as a shot flies. With a
                // target at 30, a civilian at 50 on the same line is reported, but an enemy there
                // is not.
                const float range = hidden.kind == EnemyKind::Civilian ? longestShot : glm::length(shot);
                return body.Sweep({camera, Normalized(shot)}, 0, range).has_value();
            };
            for (const EnemyPlacement& person : step.people)
                if (shields(person.position) || std::ranges::any_of(person.covers, shields, &CoverPlacement::position))
                    Report("somebody of a later step", "stands in the line of fire");
        }
    }

    void InspectWays(const std::string& name, const EnemyPlacement& person)
    {
        std::vector<Vec3> goals = person.patrol;
        goals.insert(goals.end(), person.escape.begin(), person.escape.end());
        for (const CoverPlacement& cover : person.covers)
            goals.push_back(cover.position);

        Report(name, WhyNoFooting(person.position));
        // A path is sought from the starting place to each goal, not from one goal to the next.
        for (Vec3 goal : goals) {
            const std::string place = fmt::format("[{:.1f}, {:.1f}, {:.1f}] of {}", goal.x, goal.y, goal.z, name);
            Report(place, WhyNoFooting(goal));
            if (navigation::NavMesh::Instance().FindPath(person.position, goal).empty())
                Report(place, "cannot be walked to");
        }
    }

    void InspectSight(const std::string& name, const EnemyPlacement& person, const FiringPosition& from)
    {
        Report(name, WhyOutOfReach(from, {person.position}));
        const Vec3 camera = RestingCamera(from), shot = person.position + Up * headHeight - camera;
        // The bulks are tested apart from the colliders that WhyOutOfReach asks about. Each bulk
        // in the way of his head at his starting place gives a report of its own.
        for (const physics::Shape& bulk : bulks)
            if (bulk.Sweep({camera, Normalized(shot)}, sightRadius, glm::length(shot)))
                Report(name, "is hidden by a prop");
        for (int i = 0; i < Count(person.covers); ++i) {
            const CoverPlacement& cover = person.covers[i];
            Report(fmt::format("{} at cover {}", name, i + 1),
                   WhyOutOfReach(from, {cover.position, cover.isHigh, cover.isRight}));
        }
    }

    void Report(std::string_view subject, std::string_view fault)
    {
        // The start is inspected before the first step is counted, so its faults go under step 1.
        if (!fault.empty())
            faults.push_back(fmt::format("step {}: {} {}", std::max(stepNumber, 1), subject, fault));
    }

    std::vector<std::string> faults;
    std::vector<physics::Shape> bulks;  // of the props that stop bullets
    int stepNumber = 0;
};

}  // namespace

std::vector<std::string> FindFaults(const LevelPlan& plan)
{
    // A fresh inspector for each call, as Inspect gives its list of faults away.
    return Inspector().Inspect(plan);
}

Vec3 RestingCamera(const FiringPosition& position)
{
    const Vec3 shoulder = Right * (position.stand.isRight ? shoulderOffset : -shoulderOffset);
    return position.stand.position + position.Facing() * (shoulder + CoverFor(position).coverCameraFollowPosition);
}

std::string WhyOutOfReach(const FiringPosition& from, const Stand& target)
{
    const Vec3 toPlayer = Flat(from.stand.position - target.position);
    // Only a high cover makes him lean, by 0.5 to his own right or left as he faces the player. At
    // a low one he shows himself where he stands.
    const Vec3 lean = LookRotation(toPlayer) * Right * (target.isHigh ? leanOut : 0);
    const Vec3 feet = target.position + (target.isRight ? lean : -lean);

    // The camera swings around the player as the aim follows the target.
    const Vec3 pivot = from.stand.position + Up * headHeight;
    const Quat middle = LookRotation(from.look - pivot), aim = LookRotation(feet + Up * headHeight - pivot);
    // Takes the camera's resting offset out of the middle aim and turns it into the new one. When
    // both aims are the same, this is the resting camera again.
    const Vec3 camera = pivot + aim * glm::inverse(middle) * (RestingCamera(from) - pivot);

    // From here on the first reason found is returned, and the tests that ask the physics come
    // last.
    const float distance = glm::distance(camera, feet);
    if (distance < nearestTarget)
        return "is too near";
    if (personHeight / render::View{}.PixelSize(distance) < smallestShareOfScreen)
        return "is too small on the screen";
    const Vec3 turn = ToEuler(aim), rest = ToEuler(middle);
    if (std::abs(DeltaAngle(rest.y, turn.y)) > widestTurn || std::abs(DeltaAngle(rest.x, turn.x)) > steepestTurn)
        return "is outside the aim's limits";
    if (!physics::OverlapSphere(camera, personRadius).empty())
        return "swings the camera into something";
    // Head and chest must both be in sight, so a wall that hides only the chest is enough to fail.
    for (const float height : {headHeight, chestHeight})
        if (IsBlocked(camera, feet + Up * height, sightRadius))
            return "is out of sight";
    return {};
}

}  // namespace varnock::combat
