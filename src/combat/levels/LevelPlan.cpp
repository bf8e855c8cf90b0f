/*
 * Turns a level's description into world positions in two passes. First each step is resolved by
 * itself, with its names looked up in the scene. Then the navigation mesh is baked around all the
 * places found, and the runs are searched on it, so no run can be asked for before the bake. Each
 * step's run begins at the end of the run of the step before, so the steps are worked through in
 * order.
 */
#include "combat/levels/LevelPlan.h"

#include "engine/base/Lists.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Bounds.h"

namespace varnock::combat {
namespace {

// Room for detours around the places that a level names.
constexpr Vec3 navigationMargin{7, 3, 7};
constexpr float cornerClearance = 0.6f;
constexpr float groundReach = 0.5f;
constexpr Vec3 headPoint{0, 1.7f, 0};

// Needs at least one step, and reads both lists by the same index, so they must have the same
// order and length. Points left out of these bounds could lie off the mesh, and a run to them
// would fail.
void BakeAround(const LevelFile& file, const std::vector<LevelPlan::Step>& steps)
{
    render::Bounds bounds;
    std::vector<physics::Shape> obstacles;
    bounds.Add(steps.front().site.position.start);
    for (int i = 0; i < Count(steps); ++i) {
        bounds.Add(steps[i].site.position.stand.position);
        for (const Place& place : file.steps[i].via)
            bounds.Add(steps[i].site.OpenSpotAt(place));
        for (const LevelPlan::SubCover& subCover : steps[i].subCovers)
            bounds.Add(subCover.position.stand.position);
        for (const PropPlacement& prop : steps[i].props)
            obstacles.push_back(prop.Bulk());
        for (const EnemyPlacement& person : steps[i].people) {
            bounds.Add(person.position);
            for (const CoverPlacement& cover : person.covers)
                bounds.Add(cover.position);
            for (const auto* route : {&person.patrol, &person.escape})
                for (Vec3 point : *route)
                    bounds.Add(point);
        }
    }
    navigation::NavMesh::Instance().Bake(bounds.min - navigationMargin, bounds.max + navigationMargin, obstacles);
}

// The shortest way grazes every corner, and the camera that follows the runner would cut through it.
Vec3 Widened(Vec3 before, Vec3 corner, Vec3 after)
{
    // Points away from both neighbours, to the outside of the bend. Coming from (0, 0, -4) around
    // a corner at the origin to (4, 0, 0), the sum is (-1, 0, 1), and the corner moves to about
    // (-0.42, 0, 0.42).
    const Vec3 outwards = Normalized(Normalized(Flat(corner - before)) + Normalized(Flat(corner - after)));
    const Vec3 wide = corner + outwards * cornerClearance;
    const auto& mesh = navigation::NavMesh::Instance();
    // A path of two points is a straight line. If either leg would need a corner of its own, the
    // original corner is kept.
    const bool isClear = mesh.NearestPoint(wide, cornerClearance / 3) && Count(mesh.FindPath(before, wide)) == 2 &&
                         Count(mesh.FindPath(wide, after)) == 2;
    return isClear ? wide : corner;
}

LevelPlan::Step Resolve(const LevelFile::Step& described, const SceneFile& scene)
{
    // Site 0 is the step's own and site n that of sub-cover n, counted from 1. The people below
    // are resolved by that order.
    std::vector sites{Site(scene, described.position)};
    LevelPlan::Step step{sites.front(), CoverFor(sites.front().position)};
    step.cover.isCrunchWalk = described.crouchedRun;
    for (const std::string& name : described.subCovers)
        step.subCovers.push_back({sites.emplace_back(scene, name).position});
    for (const LevelFile::Person& person : described.people) {
        // Taken before he is added, the count is the index that he is about to get.
        if (person.until > 0)
            step.subCovers[person.until - 1].clearedFirst.push_back(Count(step.people));
        // A person is placed for the position held before the sub-cover he guards: with until 2 he
        // belongs to sub-cover 1, and with 0 or 1 to the step's own position.
        step.people.push_back(person.Resolve(sites[std::max(person.until - 1, 0)]));
    }
    for (const LevelFile::Prop& prop : described.props)
        step.props.push_back(prop.Resolve(step.site));
    return step;
}

// The step's own run must have been found already, as the first sub-cover is reached from its end.
void FindSubCoverRuns(LevelPlan::Step& step, bool loop)
{
    Vec3 from = step.run.back();
    for (LevelPlan::SubCover& subCover : step.subCovers) {
        subCover.run = FindRun({from, subCover.position.stand.position});
        from = subCover.run.back();
    }
    if (loop && !step.subCovers.empty())
        step.runBack = FindRun({from, step.run.back()});
}

}  // namespace

LevelPlan::LevelPlan(const LevelFile& file, const SceneFile& scene)
{
    for (const LevelFile::Step& described : file.steps)
        steps.push_back(Resolve(described, scene));
    BakeAround(file, steps);

    for (int i = 0; i < Count(steps); ++i) {
        std::vector stops{i == 0 ? Spawn() : steps[i - 1].run.back()};
        for (const Place& place : file.steps[i].via)
            stops.push_back(steps[i].site.OpenSpotAt(place));
        stops.push_back(steps[i].site.position.stand.position);
        steps[i].run = FindRun(stops);
        FindSubCoverRuns(steps[i], file.steps[i].subCoversLoop);
    }
}

bool LevelPlan::Has(const std::function<bool(EnemyKind)>& test) const
{
    return std::ranges::any_of(
        steps, [&](const Step& step) { return std::ranges::any_of(step.people, test, &EnemyPlacement::kind); });
}

std::vector<FiringPosition> LevelPlan::Step::PositionsFacing(int person) const
{
    std::vector positions{site.position};
    for (const SubCover& subCover : subCovers) {
        // Whoever must fall before a sub-cover is fought from the position just before it. With
        // two sub-covers, a person listed at the second yields the first sub-cover's position
        // alone, and one listed nowhere yields all three.
        if (IndexOf(subCover.clearedFirst, person) >= 0)
            return {positions.back()};
        positions.push_back(subCover.position);
    }
    return positions;
}

CoverModel CoverFor(const FiringPosition& position)
{
    // The cover model works in the frame of the standing player, so the look point is brought into
    // it.
    const Vec3 look = glm::inverse(position.Facing()) * (position.look - position.stand.position);
    CoverModel cover = CoverModel::Behind(position.stand.isHigh, position.stand.isRight);
    // The camera rises as it looks down, so that the agent stays below the fight.
    const Vec3 cameraFromHead = cover.coverCameraFollowPosition - headPoint;
    cover.coverCameraFollowPosition = headPoint + LookRotation(look - headPoint) * cameraFromHead;
    cover.coverCameraAimPosition = look;
    return cover;
}

std::vector<Vec3> FindRun(const std::vector<Vec3>& stops)
{
    std::vector run{stops.at(0)};
    for (Vec3 stop : std::span(stops).subspan(1)) {
        const std::vector<Vec3> way = navigation::NavMesh::Instance().FindPath(run.back(), stop);
        json::Require(!way.empty(), fmt::format("there is no way to [{:.1f}, {:.1f}, {:.1f}]", stop.x, stop.y, stop.z));
        // The first point of the way is already the end of the run, and the last is the stop,
        // which is added below exactly as given.
        for (int i = 1; i < Count(way) - 1; ++i) {
            const Vec3 corner = Widened(run.back(), way[i], way[i + 1]);
            run.push_back(physics::GroundAt(corner, groundReach).value_or(corner));
        }
        run.push_back(stop);
    }
    // The runner already stands at the first stop. From a to b around one corner, the result is
    // the widened corner and b; a single stop gives an empty run.
    run.erase(run.begin());
    return run;
}

}  // namespace varnock::combat
