/*
 * Builds a whole person from one EnemyPlacement. Assembly sets up the root, then branches by kind:
 * civilians and targets have their own short paths, and the fighters take a row of a table for
 * model, tuning, gun and size. One health value is handed to the parts as they are added, which is
 * how a hit on the body reaches the bar, the guns and the controllers. The figure has to exist
 * before guns, eyes or markers, because they hang on its pivots. Covers and patrol points go below
 * the root's parent, so they stay put while the person walks.
 */
#include "combat/enemies/EnemyPlacement.h"

#include "combat/enemies/BossController.h"
#include "combat/enemies/CivilianController.h"
#include "combat/enemies/DetectionEffect.h"
#include "combat/enemies/EnemyBody.h"
#include "combat/enemies/EnemyConfigSource.h"
#include "combat/enemies/EnemyController.h"
#include "combat/enemies/EnemyGuardController.h"
#include "combat/enemies/EnemyThrowController.h"
#include "combat/enemies/EnemyWeaponController.h"
#include "combat/enemies/NavMeshMover.h"
#include "combat/enemies/SniperController.h"
#include "combat/enemies/SoldierAIController.h"
#include "combat/enemies/SwatController.h"
#include "combat/enemies/TargetEnemyController.h"
#include "combat/enemies/ViewController.h"
#include "combat/figures/Figure.h"
#include "combat/hud/HitInfoController.h"
#include "combat/hud/TargetHealthBarView.h"
#include "combat/level/LevelStep.h"
#include "combat/level/PointContainer.h"
#include "combat/props/Explosives.h"
#include "combat/props/Traps.h"
#include "combat/tutorials/LevelTutorials.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/ModelRenderer.h"
#include "engine/ui/Markers.h"

namespace varnock::combat {
namespace {

using WeaponType = GunController::WeaponType;

// A fighter's weapon. The model path also supplies the bounds for the collider of the dropped gun.
struct Gun {
    const char* model;
    WeaponType type;
    const char* sound;
};
constexpr Gun rifle{"weapons/enemy_rifle", WeaponType::Rifle, "shoot_rifle"};
constexpr Gun pistol{"weapons/enemy_pistol", WeaponType::Pistol, "shoot_enemy_pistol"};
constexpr Gun shotgun{"weapons/enemy_shotgun", WeaponType::Shotgun, "shoot_shotgun"};
constexpr Gun submachineGun{"weapons/enemy_smg", WeaponType::Rifle, "shoot_smg"};
constexpr Gun sniperRifle{"weapons/enemy_sniper", WeaponType::Sniper, "shoot_heavy_sniper"};

// One row of the fighter table. configKey names the tuning and need not match the kind: a guard
// shares EnemyPistol with the gunman, so a remote change to that name reaches both. With twoGuns
// set, gun must not be null.
struct Outfit {
    const char* model;
    const char* configKey;
    const Gun* gun = nullptr;
    float size = 1;
    bool twoGuns = false;
    const char* controller = "soldier";
};

// In the order of EnemyKind, up to the sniper.
constexpr Outfit fighters[] = {
    {"enemies/rifleman", "EnemyRifle", &rifle},
    {"enemies/gunman", "EnemyPistol", &pistol},
    {"enemies/breacher", "EnemyShotgun", &shotgun, 1.05f},
    {"enemies/raider", "EnemyUzi", &submachineGun},
    {"enemies/boss1", "EnemyBoss1", &rifle, 1.25f},
    {"enemies/boss2", "EnemyBoss2", &pistol, 1.2f, true},
    {"enemies/boss3", "EnemyBoss3", &submachineGun, 1.25f},
    {"enemies/boss4", "EnemyBoss4", &rifle, 1.3f},
    {"enemies/boss5", "EnemyBoss5", &pistol, 1.2f, true},
    {"enemies/boss6", "EnemyBoss6", &rifle, 1.3f},
    {"enemies/guard", "EnemyPistol", &pistol, 1.1f},
    {"enemies/thrower", "EnemyShotgun", nullptr, 1.12f, false, "thrower"},
    {"enemies/sniper", "EnemyRifle", &sniperRifle},
};
// Build uses the kind as an index. Sniper is 12, so 13 rows are needed; the check catches a wrong
// number of rows but not a wrong order.
static_assert(std::size(fighters) == static_cast<size_t>(EnemyKind::Sniper) + 1);

// A special target level's person, by the level's "look", and which of the target's two ways of moving he has.
struct TargetLook {
    const char* name;
    int animationSet;
};
constexpr std::array<TargetLook, 6> targetLooks{{
    {"broker", 0},
    {"chemist", 1},
    {"foreman", 0},
    {"courier", 1},
    {"hacker", 1},
    {"pilot", 0},
}};
constexpr std::array civilianLooks{"clerk", "tourist", "shopper"};
constexpr int civilianHealth = 10;

// Builds one person, from the parts that all share to what sets a kind apart.
class Assembly {
public:
    // Keeps a reference to the placement, which has to outlive Build.
    Assembly(Object& root, const EnemyPlacement& placement) : root(root), placement(placement) {}

    void Build()
    {
        root.layer = Layer::Enemy;
        // A facing of 180, the default, turns him to look along minus z.
        root.SetPosition(placement.position).SetRotation(Euler(0, placement.facing, 0));
        // Civilian and Target come after Sniper in EnemyKind and have no row in the table, so both
        // must leave before the lookup.
        if (placement.kind == EnemyKind::Civilian)
            return BuildCivilian();
        if (placement.kind == EnemyKind::Target)
            return BuildTarget();

        const Outfit& outfit = fighters[static_cast<int>(placement.kind)];
        // Creates the figure, whose weapon pivots and animator AddGuns needs.
        AddEnemy(outfit);
        AddGuns(outfit);
        // A sniper gets no SoldierController, eye, patrol or covers here; the covers in his
        // placement are not read.
        if (placement.kind == EnemyKind::Sniper)
            SniperController::Build(root, health);
        else
            BuildSoldier(outfit);
    }

private:
    void BuildSoldier(const Outfit& outfit)
    {
        auto& soldier = root.Add<SoldierController>();
        soldier.health = health;
        soldier.animator = figure->animator;
        // The eye sits at the head, so what he sees follows the head and not the root.
        AddEye(root, *figure->headPivot).viewDistance = placement.viewDistance;
        DetectionEffect::Build(*figure->hudPivot, health);
        AddPatrol();
        root.Add<SwatController>();
        auto& ai = root.Add<SoldierAIController>();
        // An empty list leaves coverPoints unset. Otherwise there is a first child, and he starts
        // in the pose for that cover rather than changing to it later.
        if (!placement.covers.empty()) {
            ai.coverPoints = SpawnCovers(*root.Parent(), placement.covers);
            ai.coverPoints->GetObject().Child(0).Get<EnemyCover>()->Pose(*figure->animator);
        }
        if (IsBoss(placement.kind))
            root.Add<BossController>().healthRef = health;
        if (placement.rolls)
            root.Add<EnemyRollController>();

        // The order of these cases matters. A guard also carries a single pistol, and being caught
        // here keeps him from getting the hand switch below.
        if (placement.kind == EnemyKind::Guard) {
            root.Add<EnemyGuardController>().guardItem = AddSword();
        } else if (placement.kind == EnemyKind::Thrower) {
            root.Add<EnemyThrowController>();
            // He has no gun to point.
            figure->aim->SetEnabled(false);
        } else if (outfit.gun == &pistol && !outfit.twoGuns) {
            // Only the plain pistol kind comes this far: the bosses with pistols have two guns,
            // which leaves no free hand.
            root.Add<EnemyWeaponHandSwitch>().weapon = root.GetInChildren<GunController>()->GetObject();
        }
    }

    void BuildTarget()
    {
        // Any look from 0 up is wrapped into the table. With six entries, look 8 gives 8 % 6 = 2,
        // the foreman, so the name is target_foreman and the animation set 0.
        const TargetLook& look = targetLooks.at(placement.look % Count(targetLooks));
        const std::string name = fmt::format("target_{}", look.name), model = "enemies/" + name;
        // The outfit only points at the text of model, which lives until the end of this function;
        // the outfit must not be kept beyond it. The gun stays null, and AddGuns is not called for
        // a target.
        AddEnemy({.model = model.c_str(), .configKey = "EnemyPistol", .controller = "target"});
        // The same name serves as text key of the briefing and as file name of the model.
        root.Get<EnemyInfo>()->description = name;
        AddPatrol();

        auto& target = root.Add<TargetEnemyController>();
        target.health = health;
        target.animator = figure->animator;
        target.escapePoints = placement.escape;
        target.type = look.animationSet;
    }

    void BuildCivilian()
    {
        // There is no EnemyConfigSource on a civilian to fill the health, so it is set here.
        health->Set(civilianHealth);
        const char* look = civilianLooks.at(placement.look % Count(civilianLooks));
        // The tag sets his bodies apart from an enemy's, which are left untagged. He gets no
        // EnemyController either, so he never joins the targets of the step or the kill count.
        AddPerson(fmt::format("civilians/{}", look), "civilian", Tag::Target);

        auto& civilian = root.Add<CivilianController>();
        civilian.health = health;
        civilian.animator = figure->animator;
        // With no escape point, runPoint keeps its default.
        if (!placement.escape.empty())
            civilian.runPoint = placement.escape.front();
    }

    // The part that enemies and civilians share. It sets figure, so it must run before anything
    // that reads a pivot or the animator.
    void AddPerson(std::string_view model, std::string_view controller, const std::string& hitTag)
    {
        figure = BuildFigure(root.AddChild("Figure"), model, controller);
        figure->AddHitZones(hitTag);
        root.Add<DamageReceiver>(health);
        figure->headPivot->AddChild("HitInfo").Add<HitInfoController>(health);
        // Needs the receiver added above, and a LevelStep somewhere above the root, which is
        // dereferenced without a test.
        if (placement.marker)
            TargetTutorial::Build(*figure->hudPivot, *root.GetInParents<LevelStep>(), *root.Get<DamageReceiver>());
        root.Add<navigation::NavAgent>();
        root.Add<NavMeshMover>();
    }

    void AddEnemy(const Outfit& outfit)
    {
        auto& config = root.Add<EnemyConfigSource>();
        // Both fields are read by OnCreated, which looks the kind up and writes its base health
        // into the shared value.
        config.configKey = outfit.configKey;
        config.healthReference = health;
        // The empty tag leaves the bodies untagged, which is what makes them hit zones for the
        // RagdollController.
        AddPerson(outfit.model, outfit.controller, "");
        // Scales the figure and not the root, so what hangs on the figure grows with it: a boss of
        // size 1.25 has his overhead bar at 0.32 * 1.25 = 0.4 above the head pivot.
        figure->GetObject().SetLocalScale(outfit.size);
        root.Add<RagdollController>().healthRef = health;
        root.Add<GetHitController>();
        if (placement.helmet)
            DestroyableHelmet::Build(*figure->headPivot);
        if (placement.backpack)
            ExplosiveBackpack::Build(figure->renderer->Node("Chest"));

        auto& seen = root.Add<ViewReceiver>();
        seen.headPoint = figure->headPivot;
        seen.bodyPoint = figure->hips;

        // On the head, so that they duck with him.
        Object& overhead = figure->headPivot->AddChild("Overhead").SetLocalPosition(Up * 0.32f);
        TargetHealthBarView::Build(overhead, health);
        auto& marker = overhead.Add<ui::TargetMarker>();
        marker.offset = Up * 0.15f;
        // Hidden until EnemyController turns it on, when the step has begun.
        marker.SetEnabled(false);

        auto& enemy = root.Add<EnemyController>();
        enemy.health = health;
        enemy.headPoint = figure->headPivot;
        enemy.targetIndicator = marker;

        auto& info = root.Add<EnemyInfo>();
        info.targetIndicator = marker;
        info.sprite = fmt::format("model:{}", outfit.model);
        // Bosses and special targets are shown by name, the others by kill count.
        info.showCount = !IsBoss(placement.kind) && placement.kind != EnemyKind::Target;
    }

    void AddGuns(const Outfit& outfit)
    {
        if (outfit.gun)
            AddGun(*outfit.gun, *figure->primaryRightWeaponPivot);
        // The second gun is a full one with its own body and controller, so both drop when he
        // dies.
        if (outfit.twoGuns)
            AddGun(*outfit.gun, *figure->primaryLeftWeaponPivot);
        figure->animator->SetBool("two_guns", outfit.twoGuns);
        // Added even for the thrower, who has no gun.
        root.Add<EnemyWeaponController>().shouldFire = placement.shouldFire;
    }

    void AddGun(const Gun& gun, Object& hand)
    {
        Object& object = hand.AddChild("Gun");
        GunController::Build(object, gun.model, gun.type, GunController::Ownership::Enemy).shootSoundKey = gun.sound;
        MakeDroppable(object, gun.model);
        // Shares the holder's health, which is how the gun learns of his death.
        object.Add<GunRigidbodyController>().health = health;
    }

    Object& AddSword()
    {
        // Turned over twice: it is held point up, and comes to rest point down.
        const Quat over = Euler(180, 0, 0);
        Object& sword = figure->primaryLeftWeaponPivot->AddChild("Sword").SetLocalRotation(over);
        // The two half turns cancel out, so the model looks upright in the hand while the sword
        // object itself stays reversed.
        render::AddModel(sword, "weapons/sword").GetObject().SetLocalRotation(over);
        sword.Add<SwordReleaseController>().holder = root;
        return sword;
    }

    // A weapon never shields its holder, so it is on the layer of the fallen from the start.
    static void MakeDroppable(Object& weapon, std::string_view model)
    {
        constexpr float mass = 3;
        const render::Bounds bounds = render::Models::Get(model)->mesh.bounds;
        // A tagged body is not taken for a hit zone of the enemy, although the gun hangs below his
        // root.
        weapon.tag = Tag::EnemyWeapon;
        weapon.layer = Layer::Killed;
        weapon.Add<physics::Collider>(physics::Shape::Box(bounds.Size(), bounds.Center()));
        weapon.Add<physics::Body>(mass);
    }

    void AddPatrol()
    {
        auto& patrol = root.Add<EnemyPatrol>();
        patrol.health = health;
        patrol.isLoop = placement.patrolLoops;
        patrol.beginDelay = placement.patrolDelay;
        patrol.crossWaitingDuration = placement.patrolPause;
        // Without points the patrol component is still there, but has no container to walk
        // through.
        if (!placement.patrol.empty())
            patrol.pointContainer = PointContainer::Build(*root.Parent(), "Patrol", placement.patrol);
        // The bonus controller is added only for those who leave; at the patrol's end it counts
        // the kill and switches the person off.
        if (placement.leavesAfterPatrol)
            patrol.onPatrolEnd.Connect(root.Add<EnemyBonusPathController>(),
                                       &EnemyBonusPathController::OnPathCompleted);
    }

    Object& root;
    const EnemyPlacement& placement;
    // One value for the whole person. A part that is given another reference would miss his hits
    // and his death.
    SharedRef<int> health;
    Ref<Figure> figure;
};

}  // namespace

void EnemyPlacement::Members(json::Fields& field)
{
    field("kind", kind).Required("position", position)("facing", facing)("covers", covers);
    field("patrol", patrol)("patrolLoops", patrolLoops)("leavesAfterPatrol", leavesAfterPatrol);
    field("patrolDelay", patrolDelay)("patrolPause", patrolPause)("escape", escape)("look", look);
    field("helmet", helmet)("backpack", backpack)("marker", marker)("rolls", rolls)("shouldFire", shouldFire)(
        "viewDistance", viewDistance);
}

Object& SpawnEnemy(Object& parent, const EnemyPlacement& placement)
{
    // The Assembly is a temporary that ends with this callback; what it built stays with the root.
    return parent.Spawn(ToName(placement.kind), [&](Object& root) { Assembly(root, placement).Build(); });
}

PointContainer& SpawnCovers(Object& parent, const std::vector<CoverPlacement>& covers)
{
    // The points are added in the order of the list, which is the order in which they are taken.
    PointContainer& points = PointContainer::Build(parent, "Covers");
    for (const CoverPlacement& placement : covers) {
        auto& cover = points.AddPoint(placement.position).Add<EnemyCover>();
        cover.isHigh = placement.isHigh;
        cover.isRight = placement.isRight;
    }
    return points;
}

}  // namespace varnock::combat
