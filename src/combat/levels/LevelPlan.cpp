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

void BakeAround(const LevelFile& file, const std::vector<LevelPlan::Step>& steps)
{
    render::Bounds bounds;
    bounds.Add(steps.front().site.position.start);
    for (int i = 0; i < Count(steps); ++i) {
        bounds.Add(steps[i].site.position.stand.position);
        for (const Place& place : file.steps[i].via)
            bounds.Add(steps[i].site.OpenSpotAt(place));
        for (const EnemyPlacement& person : steps[i].people) {
            bounds.Add(person.position);
            for (const CoverPlacement& cover : person.covers)
                bounds.Add(cover.position);
            for (const auto* route : {&person.patrol, &person.escape})
                for (Vec3 point : *route)
                    bounds.Add(point);
        }
    }
    navigation::NavMesh::Instance().Bake(bounds.min - navigationMargin, bounds.max + navigationMargin);
}

// The shortest way grazes every corner, and the camera that follows the runner would cut through it.
Vec3 Widened(Vec3 before, Vec3 corner, Vec3 after)
{
    const Vec3 outwards = Normalized(Normalized(Flat(corner - before)) + Normalized(Flat(corner - after)));
    const Vec3 wide = corner + outwards * cornerClearance;
    const auto& mesh = navigation::NavMesh::Instance();
    const bool isClear = mesh.NearestPoint(wide, cornerClearance / 3) && Count(mesh.FindPath(before, wide)) == 2 &&
                         Count(mesh.FindPath(wide, after)) == 2;
    return isClear ? wide : corner;
}

}  // namespace

LevelPlan::LevelPlan(const LevelFile& file, const SceneFile& scene)
{
    for (const LevelFile::Step& described : file.steps) {
        Step& step = steps.emplace_back(Step{Site(scene, described.position)});
        step.cover = CoverFor(step.site.position);
        step.cover.isCrunchWalk = described.crouchedRun;
        for (const LevelFile::Person& person : described.people)
            step.people.push_back(person.Resolve(step.site));
    }
    BakeAround(file, steps);

    for (int i = 0; i < Count(steps); ++i) {
        std::vector stops{i == 0 ? Spawn() : steps[i - 1].run.back()};
        for (const Place& place : file.steps[i].via)
            stops.push_back(steps[i].site.OpenSpotAt(place));
        stops.push_back(steps[i].site.position.stand.position);
        steps[i].run = FindRun(stops);
    }
}

CoverModel CoverFor(const FiringPosition& position)
{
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
        for (int i = 1; i < Count(way) - 1; ++i) {
            const Vec3 corner = Widened(run.back(), way[i], way[i + 1]);
            run.push_back(physics::GroundAt(corner, groundReach).value_or(corner));
        }
        run.push_back(stop);
    }
    run.erase(run.begin());
    return run;
}

}  // namespace varnock::combat
