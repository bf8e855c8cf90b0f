/*
 * Puts a posable person together on an object and, on request, gives it hit zones that double as
 * ragdoll parts. BuildFigure loads the model first, then looks up its joints and pivots by name
 * and adds the limb and aim constraints to the animator. AddHitZones relies on the hips found
 * there, so it has to come after BuildFigure.
 */
#include "combat/figures/Figure.h"

#include "engine/physics/Collider.h"
#include "engine/render/ModelRenderer.h"

namespace varnock::combat {
namespace {

using physics::Shape;

struct Side {
    const char* name;
    float sign;
};
constexpr Side sides[] = {{"Left", -1}, {"Right", 1}};

void AddLimb(Object& root, animation::Animator& animator, const std::string& tip, const std::string& target, Vec3 bend)
{
    auto& reach = root.Add<animation::LimbReach>();
    reach.tip = root.Find(tip);
    reach.target = root.Find(target);
    reach.bend = bend;
    animator.AddConstraint(reach);
}

struct Zone {
    std::string joint;
    Shape shape;
    float mass;
    physics::JointLimits limits;
};

// Parents come before their children. The shapes are a little generous, in the shooter's favour.
std::vector<Zone> Zones()
{
    // A limb's capsule starts at its joint and runs down the joint's own negative y axis.
    const auto limb = [](float length, float radius) { return Shape::Capsule({}, {0, -length, 0}, radius); };
    std::vector<Zone> zones{
        {"Hips", Shape::Box({0.36f, 0.24f, 0.26f}, {0, -0.02f, 0}), 12, {}},
        {"Spine", Shape::Box({0.36f, 0.2f, 0.26f}, {0, 0.1f, 0}), 8, {{-15, -25, -15}, {35, 25, 15}}},
        {"Chest", Shape::Box({0.44f, 0.3f, 0.3f}, {0, 0.14f, 0}), 12, {{-15, -40, -15}, {30, 40, 15}}},
        {"Head", Shape::Sphere(0.165f, {0, 0.17f, 0.01f}), 5, {{-35, -50, -25}, {40, 50, 25}}},
    };
    for (const auto& [side, sign] : sides) {
        // Mirrors the sideways range, so that one pair of angles serves both sides. The upper
        // arm's 35 inwards and 80 outwards become -35 to 80 on the right and -80 to 35 on the
        // left; pitch is the same for both, and twist is symmetrical.
        const auto outwards = [&](float inner, float outer, Vec2 pitch, float twist) -> physics::JointLimits {
            return {{pitch.x, -twist, sign > 0 ? -inner : -outer}, {pitch.y, twist, sign > 0 ? outer : inner}};
        };
        // A std::string is needed for the joined names below: adding a literal to a const char*
        // does not compile.
        const std::string name = side;
        zones.push_back({"UpperArm" + name, limb(0.26f, 0.08f), 3, outwards(35, 80, {-120, 45}, 60)});
        zones.push_back({"Forearm" + name, limb(0.32f, 0.06f), 2, outwards(50, 10, {-120, 0}, 50)});
        zones.push_back({"Thigh" + name, limb(0.37f, 0.1f), 7, outwards(12, 45, {-100, 25}, 30)});
        zones.push_back({"Shin" + name, limb(0.38f, 0.08f), 4, outwards(5, 5, {0, 135}, 10)});
    }
    return zones;
}

}  // namespace

void Figure::AddHitZones(const std::string& tag)
{
    constexpr float linearDamping = 0.1f, angularDamping = 0.85f;
    for (const Zone& zone : Zones()) {
        Object& joint = *GetObject().Find(zone.joint);
        joint.tag = tag;
        joint.Add<physics::Collider>(zone.shape);
        auto& body = joint.Add<physics::Body>(zone.mass);
        body.SetDamping(linearDamping, angularDamping);
        // The hips are the root of the ragdoll and hang from no other body. Every other zone needs
        // a body on its direct parent already, which is why the order of Zones() matters: a
        // forearm listed before its upper arm would find none.
        if (&joint != hips.Get())
            body.JoinTo(*joint.Parent()->Get<physics::Body>(), zone.limits);
    }
}

Figure& BuildFigure(Object& root, std::string_view model, std::string_view controller)
{
    auto& figure = root.Add<Figure>();
    figure.renderer = root.Add<render::ModelRenderer>();
    figure.renderer->SetModel(model);
    figure.hips = root.Find("Hips");
    figure.headPivot = root.Find("HeadPivot");
    figure.hudPivot = root.Find("HudPivot");
    figure.primaryRightWeaponPivot = root.Find("GripRight");
    figure.primaryLeftWeaponPivot = root.Find("GripLeft");
    figure.sniperPivot = root.Find("SniperPivot");
    figure.pistolPivot = root.Find("PistolPivot");

    auto& animator = root.Add<animation::Animator>();
    animator.SetController(controller);
    figure.animator = animator;
    for (const auto& [side, sign] : sides) {
        const std::string name = side;
        // The sign mirrors the sideways part of each bend, while knees point forwards along z and
        // elbows backwards.
        const Vec3 knee(0.2f * sign, 0, 1), elbow(0.55f * sign, 0, -1);
        AddLimb(root, animator, "Sole" + name, "FootTarget" + name, knee);
        AddLimb(root, animator, "Grip" + name, "HandTarget" + name, elbow);
    }

    figure.aim = root.Find("Spine")->Add<animation::AimConstraint>();
    figure.aim->pointer = figure.primaryRightWeaponPivot;
    animator.AddConstraint(*figure.aim);
    return figure;
}

}  // namespace varnock::combat
