/*
 * Turns the current metro level's configuration into a train that the player fights through wagon
 * by wagon. Build creates the LevelController and hooks Assemble into its BeforeInit. Assemble
 * puts up the wagons, bakes the navigation mesh over them, and then has CreateSteps draw layouts
 * and fill them with enemies. Layouts are in wagon coordinates and are converted to world ones on
 * their way into a step. MetroSystem must have a current line and level by the time Assemble runs.
 */
#include "modes/metro/MetroLevelController.h"

#include "combat/enemies/EnemyConfigSource.h"
#include "combat/hud/HudStyle.h"
#include "combat/hud/TargetInfoViews.h"
#include "combat/level/LevelController.h"
#include "combat/level/SubCoverController.h"
#include "combat/levels/LevelPlan.h"
#include "combat/player/PlayerController.h"
#include "core/state/GlobalBinder.h"
#include "engine/base/Content.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/ModelRenderer.h"
#include "modes/metro/MetroMap.h"
#include "modes/metro/MetroSystem.h"

namespace varnock::modes {
namespace {

using namespace combat;

constexpr float patrolPause = 1;
// Widens the baked box, which otherwise spans from the first wagon's origin to the last one's exit
// door. It is applied at both corners, so the box gains 2 along x, 4 in height and 8 across the
// train.
constexpr Vec3 navigationMargin{1, 2, 4};

const MetroLevelDescriptor& Train()
{
    return Content::Get<MetroLevelDescriptor>("tables/metro_train.json");
}

// The soldiers and the bosses, as "EnemyPistol" or "EnemyBoss3".
EnemyKind KindOf(const std::string& key)
{
    // Tries the kinds from 0 to Boss6 by name, so a kind added after Boss6 is not found here. An
    // unknown name is logged and becomes a Rifle, which keeps the number of enemies as configured.
    for (int kind = 0; kind <= static_cast<int>(EnemyKind::Boss6); ++kind)
        if (key == "Enemy" + ToName(static_cast<EnemyKind>(kind)))
            return static_cast<EnemyKind>(kind);
    Log::Error("The metro has no enemy named {}", key);
    return EnemyKind::Rifle;
}

std::vector<Vec3> InWorld(const Object& wagon, std::vector<Vec3> points)
{
    for (Vec3& point : points)
        point = wagon.ToWorld(point);
    return points;
}

FiringPosition InWorld(const Object& wagon, const MetroWagonStep::Position& position)
{
    return {.stand = {.position = wagon.ToWorld(position.movementPoints.back()), .isRight = position.isRight},
            .look = wagon.ToWorld(position.look)};
}

void PlaceEnemy(Object& step, const Object& wagon, const MetroWagonStepEnemy& slot, EnemyKind kind)
{
    EnemyPlacement placement{.kind = kind,
                             .position = wagon.ToWorld(slot.spawn),
                             .facing = slot.facing,
                             .covers = slot.coverPoints,
                             .patrol = InWorld(wagon, slot.patrolPoints),
                             .patrolPause = patrolPause};
    // The covers were copied in wagon coordinates. Facing is passed on unconverted, as Assemble
    // moves the wagons without turning them.
    for (CoverPlacement& cover : placement.covers)
        cover.position = wagon.ToWorld(cover.position);
    SpawnEnemy(step, placement).Get<EnemyConfigSource>()->SetConfigProvider([]() -> const auto& {
        return MetroSystem::Instance().enemyConfigs;
    });
}

// Takes the player from wherever the last wagon's fight has left them into the aisle, and along it through the door.
void LeadThroughDoor(LevelStep& step, Vec3 door)
{
    PointContainer& path = *step.pointContainer;
    // Keeps the way from running backwards: with the door at x = 20 and the path's first point at
    // 18, the door point is pulled back to 18. Child(0) has to be read before the new points are
    // moved to the front.
    door.x = std::min(door.x, path.GetObject().Child(0).Position().x);
    Object& exit = path.AddPoint(door);
    Object& aisle = path.AddPoint(door);
    exit.name = "DoorExitPoint";
    aisle.name = "LastStepPoint";
    // The point moved last ends up first, so the path becomes aisle, exit, then the layout's own
    // points. RegisterPoints has to follow the reordering.
    exit.SetSiblingIndex(0);
    aisle.SetSiblingIndex(0);
    path.RegisterPoints();
    // The player's place is known only when the step begins. The aisle point then takes the
    // player's x and y but keeps the door's z, so the player first steps sideways and then walks
    // straight ahead.
    step.OnBegin.Connect(aisle, [&aisle] {
        const Vec3 player = PlayerController::Instance()->GetObject().Position();
        aisle.SetPosition({player.x, player.y, aisle.Position().z});
    });
}

void AddSubCovers(LevelStep& step, const Object& wagon, const MetroWagonStep& layout)
{
    SubCoverController& subCovers = SubCoverController::Build(step);
    subCovers.autoStart = false;
    for (const MetroWagonStep::Position& each : layout.subCovers) {
        const FiringPosition position = InWorld(wagon, each);
        SubCoverController::AddSubCover(*subCovers.pointContainer, InWorld(wagon, each.movementPoints),
                                        position.Facing(), CoverFor(position));
    }
    // Listening starts with the step, so that covers taken in earlier steps don't count. The first
    // Cover or BackCover then starts the sub-covers, and disconnecting makes that happen once.
    step.OnBegin.Connect(subCovers, [&subCovers] {
        PlayerValues::Instance().playerState.onChanged.Connect(subCovers, [&subCovers](PlayerState state) {
            if (state != PlayerState::Cover && state != PlayerState::BackCover)
                return;
            PlayerValues::Instance().playerState.onChanged.Disconnect(subCovers);
            subCovers.Begin();
        });
    });
}

}  // namespace

void MetroLevelController::Build(Object& root)
{
    auto& self = root.Add<MetroLevelController>();
    self.level = LevelController::Build(root, Train().wagons.at(0) + Train().playerSpawn, LookRotation(Right));
    self.level->BeforeInit.emplace_back([&self] { return self.Assemble(); });
    render::AddModel(root, "metro/tunnel_lamps").GetObject().Add<TunnelLights>();
}

Routine MetroLevelController::Assemble()
{
    const auto& metro = MetroSystem::Instance();
    const std::vector<MetroLevelWagonConfig>& wagons = metro.GetMetroLevelConfig()->Wagons;
    // A level that asks for 5 wagons of a train of 4 gets 4. The exit door and the last step go by
    // this count, so they still land on the last wagon built.
    const int count = std::min(Count(wagons), Count(Train().wagons));
    if (count < Count(wagons))
        Log::Error("The metro's train has only {} wagons", count);
    AddSign();

    std::vector<Object*> built;
    for (int i = 0; i < count; ++i)
        built.push_back(&GetObject().Spawn("Wagon", [&](Object& root) {
            root.SetPosition(Train().wagons[i]);
            BuildWagon(root, Train(), metro.GetLineConfig()->color, i == 0, i == count - 1);
        }));
    navigation::NavMesh::Instance().Bake(built.front()->Position() - navigationMargin,
                                         built.back()->ToWorld(Train().exitDoorPosition) + navigationMargin);

    int placed = 0;
    for (int i = 0; i < count; ++i)
        placed += CreateSteps(*built[i], wagons[i], i == 0 ? nullptr : built[i - 1], i == count - 1);
    // Counts the enemies actually placed, which can be fewer than configured when a wagon's
    // layouts run out of slots.
    KillCounter::Instance().targetKillCount.Set(placed);
    co_return;
}

void MetroLevelController::AddSign()
{
    const auto& metro = MetroSystem::Instance();
    ui::Canvas& canvas = ui::MakeCanvas(GetObject().AddChild("Sign"), hud::hudOrder);
    auto& sign = theme::Pill(hud::SafeFrame(canvas), "sign", 130).Row({.spacing = 16, .padding = {12, 0, 40, 0}});
    sign.Place(ui::Anchor::TopRight, {-theme::Margin, -theme::Margin - 10});
    const LineBadge badge = AddLineBadge(sign, 106);
    badge.ShowCurrentLine();
    // Replaces the line's index that ShowCurrentLine has just written, so it has to come second;
    // the colours stay.
    badge.number.SetText(metro.GetLineConfig()->Name);
    theme::Label(sign).SetText(metro.GetMetroLevelConfig()->Name);
}

int MetroLevelController::CreateSteps(const Object& wagon, const MetroLevelWagonConfig& config,
                                      const Object* previousWagon, bool isLast)
{
    int placed = 0;
    for (const MetroLevelDescriptor::Draw& draw : Train().DrawSteps(config, !previousWagon, isLast))
        level->stepController->GetObject().Spawn("LevelStep", [&](Object& root) {
            BuildStep(root, wagon, *draw.layout, placed == 0 ? previousWagon : nullptr);
            // The count runs on across the wagon's steps, handing out the configured enemies in
            // order: after a step of 3, the next one starts with Enemies[3]. The door path is
            // built only while the count is still 0.
            for (int slot = 0; slot < draw.enemyCount; ++slot)
                PlaceEnemy(root, wagon, draw.layout->enemies[slot], KindOf(config.Enemies[placed++].Enemy));
        });
    return placed;
}

void MetroLevelController::BuildStep(Object& root, const Object& wagon, const MetroWagonStep& layout,
                                     const Object* previousWagon)
{
    const FiringPosition position = InWorld(wagon, layout.position);
    auto& step = root.Add<LevelStep>();
    step.stepController = level->stepController;
    step.cover = CoverFor(position);
    step.customFarCameraOffset = layout.customFarCameraOffset;
    step.pointContainer =
        PointContainer::Build(root, "path", InWorld(wagon, layout.position.movementPoints), position.Facing());
    if (previousWagon)
        LeadThroughDoor(step, previousWagon->ToWorld(Train().exitDoorPosition));
    if (!layout.subCovers.empty())
        AddSubCovers(step, wagon, layout);
}

void MetroVignette::Build(Object& root)
{
    // One order below the HUD, so that the HUD isn't darkened with the rim.
    hud::Vignette(ui::MakeCanvas(root, hud::hudOrder - 1), theme::color::Ink.WithAlpha(0.55f));
    root.Add<MetroVignette>();
}

void MetroVignette::OnEnabled()
{
    if (core::GlobalBinder::Instance().currentLevelType != core::LevelType::Metro)
        GetObject().SetActive(false);
}

}  // namespace varnock::modes
