/*
 * Turns a placement record into scene objects, and answers from one size table how much room a
 * prop takes and where to shoot it, with nothing built yet. SpawnProp picks the parent and lets
 * BuildProp fill the new object. BuildProp sets position and heading before it calls a builder,
 * because the racks and ballistas work out their throw from where the root stands. Settings for
 * the blast go on last, once there is a trigger to find.
 */
#include "combat/props/PropPlacement.h"

#include "combat/level/LevelController.h"
#include "combat/props/DestructibleController.h"
#include "combat/props/Explosives.h"
#include "combat/props/SecurityCameraController.h"
#include "combat/props/Traps.h"
#include "combat/tutorials/LevelTutorials.h"
#include "core/sound/SoundManager.h"
#include "engine/particles/Effect.h"

namespace varnock::combat {
namespace {

struct Measures {
    Vec3 size;
    float weakSpotHeight;
};

// In the order of PropKind.
constexpr Measures measures[] = {
    {{0.7f, 1, 0.7f}, 0.7f},  {{3.4f, 1.9f, 1.6f}, 1.2f}, {{1.9f, 1.7f, 4}, 1.1f},    {{1.8f, 2.3f, 1.8f}, 1.6f},
    {{1.2f, 1.3f, 2}, 1.75f}, {{1, 1, 1}, 0.7f},          {{2.4f, 1.9f, 0.2f}, 1.4f}, {{0.2f, 3, 0.2f}, 3.4f},
};
// Catches a kind added without its row, but not two rows in the wrong order.
static_assert(std::size(measures) == EnumNames(PropKind()).size());

const Measures& MeasuresOf(PropKind kind)
{
    return measures[static_cast<int>(kind)];
}

Vec3 RestingPlace(const PropPlacement& prop)
{
    // A vehicle with a goal counts as already arrived, so Bulk and WeakSpot describe the end of
    // its drive. A trap's goal is only its target and moves nothing.
    return prop.kind == PropKind::Vehicle ? prop.goal.value_or(prop.position) : prop.position;
}

// Whatever has a goal faces it.
Quat Heading(const PropPlacement& prop)
{
    return prop.goal ? LookRotation(Flat(*prop.goal - prop.position)) : Euler(0, prop.facing, 0);
}

void BuildBreakable(Object& root, const std::string& model, Vec3 size)
{
    constexpr float pieceMass = 3;
    auto& prop = DestructibleController::Build(root, model, pieceMass);
    // The root stands on the ground, so the box is lifted by half its height: a crate 1 high has
    // its centre at 0.5.
    prop.staticObject->Add<physics::Collider>(physics::Shape::Box(size, Up * size.y / 2.f));
    prop.wallBrokeEvent.ConnectOnce(prop, [&prop, middle = Up * size.y / 2.f] {
        core::SoundManager::PlaySoundEffect("wood_break");
        particles::PlayOnce("splinters", prop.GetObject().ToWorld(middle));
        prop.Start(prop.DestroyPieces());
    });
}

void BuildVehicle(Object& root, const PropPlacement& placement, Vec3 cover)
{
    VehicleBlaster& vehicle = VehicleBlaster::Build(root);
    if (!placement.goal)
        return;
    auto& driver = root.Add<Driver>();
    driver.destination = *placement.goal;
    // A car shot on the way halts where it is, instead of sliding on to its goal as a wreck.
    vehicle.health->onChanged.Connect(driver, [&driver](int now) {
        if (now <= 0)
            driver.Stop();
    });
    // The trigger hangs on the parent, since below the root it would drive away with the car.
    AddCarTrigger(*root.Parent(), cover, driver);
}

// The camera first turns further away, which gives the player time to settle, and then sweeps across the cover.
std::vector<Vec3> SweepAcross(Vec3 camera, Vec3 cover)
{
    // Each point is the cover turned about the camera. Build leaves the head at 45 degrees, so the
    // first turn leads away to 95, and the second, to -55, passes 0, where the cover lies.
    std::vector<Vec3> points;
    for (const float degrees : {95.f, -55.f, 45.f})
        points.push_back(camera + Euler(0, degrees, 0) * (cover - camera));
    return points;
}

}  // namespace

void BuildProp(Object& root, const PropPlacement& placement, Vec3 cover)
{
    root.SetPosition(placement.position).SetRotation(Heading(placement));
    switch (placement.kind) {
    case PropKind::Barrel: Barrel::Build(root); break;
    case PropKind::FuelTank: FuelTank::Build(root); break;
    case PropKind::Vehicle: BuildVehicle(root, placement, cover); break;
    // Throws when the goal is missing, so the kinds named by NeedsGoal must have one.
    case PropKind::Trap: TrapTrigger::BuildRack(root, placement.goal.value()); break;
    case PropKind::Ballista: TrapTrigger::BuildBallista(root, placement.goal.value()); break;
    case PropKind::Crate: BuildBreakable(root, "props/crate", MeasuresOf(placement.kind).size); break;
    case PropKind::Wall: BuildBreakable(root, "props/plank_wall", MeasuresOf(placement.kind).size); break;
    case PropKind::Camera: SecurityCameraController::Build(root, SweepAcross(placement.position, cover)); break;
    }
    if (const auto blast = root.GetInChildren<ExplosionTrigger>()) {
        blast->damagePlayer = placement.damagePlayer;
        blast->limitSize = placement.limit;
    }
}

physics::Shape PropPlacement::Bulk() const
{
    const Vec3 size = MeasuresOf(kind).size;
    return physics::Shape::Box(size, RestingPlace(*this) + Up * size.y / 2.f, Heading(*this));
}

Vec3 PropPlacement::WeakSpot() const
{
    return RestingPlace(*this) + Up * MeasuresOf(kind).weakSpotHeight;
}

Object& SpawnProp(LevelStep& step, const PropPlacement& placement)
{
    const Vec3 cover = step.pointContainer->List().back()->Position();
    // A camera has to be below its step, because its OnCreated looks for the LevelStep among its
    // parents.
    Object& parent = placement.kind == PropKind::Camera ? step.GetObject() : step.stepController->GetObject();
    return parent.Spawn(ToName(placement.kind), [&](Object& root) {
        BuildProp(root, placement, cover);
        if (const auto receiver = root.GetInChildren<DamageReceiver>(); receiver && placement.marker)
            TargetTutorial::Build(root.AddChild("Marker").SetLocalPosition(Up * MeasuresOf(placement.kind).size.y),
                                  step, *receiver);
    });
}

}  // namespace varnock::combat
