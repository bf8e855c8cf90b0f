/*
 * Describes the train's layouts, chooses among them for a wagon, and builds and moves what the
 * player sees of the ride. DrawSteps spreads a wagon's enemies over the pools, one layout from
 * each, while BuildWagon puts up the body, its doors and its colliders. The train itself stands
 * still: SubwayWagonShake rocks the wagon's body, and TunnelLights slides the lamps past. Both
 * work out their position from the time in each update.
 */
#include "modes/metro/MetroTrain.h"

#include "engine/Runtime.h"
#include "engine/base/Noise.h"
#include "engine/physics/Collider.h"
#include "engine/render/ModelRenderer.h"
#include "modes/metro/MetroSystem.h"

namespace varnock::modes {
namespace {

// Metres, degrees and seconds.
constexpr Vec3 shakeAmount{0.005f, 0.01f, 0.005f};
constexpr float shakeFrequency = 8;
constexpr float bumpInterval = 3;
constexpr float bumpStrength = 0.03f;
constexpr float bumpDuration = 0.5f;
constexpr float bumpFrequency = 10;
constexpr float tiltAmount = 0.5f;
constexpr float tiltFrequency = 0.3f;

constexpr float trainSpeed = 22;
constexpr float lampSpacing = 12;  // as in the model

}  // namespace

void MetroWagonStepEnemy::Members(json::Fields& field)
{
    field.Required("spawn", spawn)("facing", facing)("coverPoints", coverPoints)("patrolPoints", patrolPoints);
}

void MetroWagonStep::Position::Members(json::Fields& field)
{
    field("movementPoints", movementPoints).Required("look", look)("isRight", isRight);
}

void MetroWagonStep::Members(json::Fields& field)
{
    field("usableAsFirstStep", usableAsFirstStep)("usableAsLastStep", usableAsLastStep).Required("position", position);
    field("customFarCameraOffset", customFarCameraOffset)("subCovers", subCovers)("enemies", enemies);
}

void MetroLevelDescriptor::Members(json::Fields& field)
{
    field("wagons", wagons)("playerSpawn", playerSpawn)("exitDoorPosition", exitDoorPosition)("liveries", liveries);
    field("stepPools", stepPools)("bossStepPool", bossStepPool);
}

std::vector<MetroLevelDescriptor::Draw> MetroLevelDescriptor::DrawSteps(const MetroLevelWagonConfig& wagon,
                                                                        bool isFirstWagon, bool isLastWagon) const
{
    // Each pool gives one step until no enemies are waiting. With 5 enemies and layouts of 3
    // slots, the draws take 3 and then 2. Enemies left after the last pool are not drawn, and a
    // boss wagon has a single pool. The draws point into this descriptor, so it has to outlive
    // them.
    std::vector<Draw> draws;
    int waiting = Count(wagon.Enemies);
    for (const StepPool& pool : wagon.IsBossWagon ? std::span(&bossStepPool, 1) : std::span(stepPools)) {
        if (waiting == 0)
            break;
        std::vector<const MetroWagonStep*> usable;
        for (const MetroWagonStep& layout : pool) {
            const bool isFirstStep = isFirstWagon && draws.empty();
            // A layout is the last step if it has room for everyone still waiting, so this is
            // judged for each layout and not for the pool.
            const bool isLastStep = isLastWagon && Count(layout.enemies) >= waiting;
            if ((!isFirstStep || layout.usableAsFirstStep) && (!isLastStep || layout.usableAsLastStep))
                usable.push_back(&layout);
        }
        json::Require(!usable.empty(), "a pool of the metro's train has no layout for its place");
        const MetroWagonStep* layout = Random::Pick(usable);
        draws.push_back({layout, std::min(waiting, Count(layout->enemies))});
        waiting -= draws.back().enemyCount;
    }
    return draws;
}

int ClosestColor(const std::vector<Color>& colors, Color wanted)
{
    const auto distance = [wanted](Color each) {
        return glm::distance(Vec3(each.r, each.g, each.b), Vec3(wanted.r, wanted.g, wanted.b));
    };
    // Compares red, green and blue and ignores alpha. On a tie the earlier colour wins. An empty
    // list gives 0, which is no valid index.
    return static_cast<int>(std::ranges::min_element(colors, {}, distance) - colors.begin());
}

void BuildWagon(Object& root, const MetroLevelDescriptor& train, Color lineColor, bool hasEnterDoor, bool hasExitDoor)
{
    // About its middle, or the slightest tilt would lift one end of so long a body through the passengers' feet.
    const Vec3 middle = train.exitDoorPosition / 2.f;
    Object& pivot = root.AddChild("body").SetLocalPosition(middle);
    pivot.Add<SubwayWagonShake>();

    render::ModelRenderer& body = render::AddModel(pivot, "metro/wagon");
    // Undoes the pivot's offset, so that the body rests where the root is: with the door at x =
    // 20, the pivot is at 10 and the body at -10 from it.
    body.GetObject().SetLocalPosition(-middle);
    body.SetPaint("line", {train.liveries.at(ClosestColor(train.liveries, lineColor))});
    body.Node("enterDoor").SetActive(hasEnterDoor);
    body.Node("exitDoor").SetActive(hasExitDoor);
    // The colliders belong to the root and not to the pivot, so the floor and walls stay still for
    // physics while the visible body shakes.
    for (const render::Model::Solid& solid : body.GetModel().solids)
        root.Add<physics::Collider>(physics::Shape::Box(solid.size, solid.center, solid.rotation),
                                    physics::ColliderKind::Fixed);
}

void SubwayWagonShake::OnCreated()
{
    // BuildWagon places the pivot before adding this component, so this is the position at rest.
    initialPosition = GetObject().LocalPosition();
    initialRotation = GetObject().LocalRotation();
    nextBumpTime = Time::Now() + bumpInterval;
}

void SubwayWagonShake::OnUpdate()
{
    const double now = Time::Now(), shakeTime = now * shakeFrequency, tiltTime = now * tiltFrequency;
    const Vec3 shake = Vec3(Wander(shakeTime, 0), Wander(shakeTime, 1), Wander(shakeTime, 2)) * shakeAmount;
    // Added to the resting position and not to the last one, so that the shaking can't make the
    // wagon drift.
    GetObject().SetLocalPosition(initialPosition + shake + Bump(now));
    GetObject().SetLocalRotation(initialRotation *
                                 Euler(Vec3(Wander(tiltTime, 5), 0, Wander(tiltTime, 6)) * tiltAmount));
}

Vec3 SubwayWagonShake::Bump(double now)
{
    // The next bump comes 2.5 to 4 seconds after this one began. The check of bumpEndTime would
    // matter if bumpDuration were raised beyond that.
    if (now > nextBumpTime && now > bumpEndTime) {
        bumpEndTime = now + bumpDuration;
        nextBumpTime = now + bumpInterval + random.Range(-0.5f, 1.f);
    }
    if (now >= bumpEndTime)
        return {};
    // Half a sine wave over the bump: 0 at its start, the full 0.03 after a quarter of a second
    // and 0 again at its end, so the body doesn't jerk.
    const float strength = bumpStrength * std::sin(Pi * (1 - static_cast<float>(bumpEndTime - now) / bumpDuration));
    return Vec3(Wander(now * bumpFrequency, 3), 0.75f + 0.25f * Wander(now * bumpFrequency, 4), 0) * strength;
}

void TunnelLights::OnUpdate()
{
    // The lamps slide back by up to one spacing of 12 and then start over, about every 0.55
    // seconds. As they are evenly spaced, the jump doesn't show. The remainder is taken before the
    // cast to float, which keeps the motion smooth however long the game has run.
    GetObject().SetLocalPosition(-Right * static_cast<float>(std::fmod(Time::Now() * trainSpeed, lampSpacing)));
}

}  // namespace varnock::modes
