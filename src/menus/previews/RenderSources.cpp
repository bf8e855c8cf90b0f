/*
 * Builds a row of small studios and runs them: each has a camera that draws to a picture and a
 * turntable that carries the model. A view gets a studio from RenderSourceProvider, registers with
 * AddReceiver, calls StartRender and later StopRender. The index and the active flag of a studio
 * are what the provider searches by, so Activate and StopRender keep the two in step.
 * ModelViewRotator turns the model in late update, unless a finger holds it or has just let go.
 */
#include "menus/previews/RenderSources.h"

#include "combat/loadout/WeaponModel.h"
#include "combat/player/AgentController.h"
#include "combat/weapons/WeaponViewController.h"
#include "engine/camera/Camera.h"
#include "engine/render/ModelRenderer.h"
#include "engine/runtime/Time.h"

namespace varnock::menus {

namespace {

constexpr float pixelsPerDegree = 5;
constexpr double restAfterDrag = 2;
// The share of the remaining turn that is covered in a second, applied frame by frame: at 60
// frames a second each frame closes 5/60, or a twelfth, of the gap.
constexpr float settlingRate = 5;

constexpr int weaponStudios = 3;  // of each type
constexpr int agentStudios = 6;
constexpr float studioDepth = 10;  // no camera sees as far as the next studio
// Studios stand 30 apart while a camera sees 10 far, so a neighbour stays out of the picture.
constexpr float studioSpacing = 3 * studioDepth;
constexpr float studioFieldOfView = 20;
constexpr Vec2 weaponRoom{1.3f, 0.75f};  // the length and height that a gun is scaled into

Quat Yaw(float degrees)
{
    return Euler(0, degrees, 0);
}

// Looks for a studio with this index first, so that views of the same model share one, and only
// then for a switched-off one. An idle studio has index -1 and can't match a real model. The
// result is an empty Ref when every studio is busy with other models.
template <class Source>
Ref<Source> FindSource(const std::vector<Ref<Source>>& sources, int index, std::string_view shortage)
{
    if (const auto* showing = FindIf(sources, [&](const auto& each) { return each->Index() == index; }))
        return *showing;
    if (const auto* free = FindIf(sources, [](const auto& each) { return !each->GetObject().IsActiveSelf(); }))
        return *free;
    Log::Error("{}", Format(shortage, index));
    return {};
}

}  // namespace

void ModelViewRotator::Reset()
{
    direction = 1;
    progression = 0;
    GetObject().SetLocalRotation(Yaw(firstRotateAngle));
}

void ModelViewRotator::Drag(Vec2 delta)
{
    Turn(delta.x / pixelsPerDegree);
}

void ModelViewRotator::Release()
{
    isHold = false;
    freeTime = Time::Now() + restAfterDrag;
}

// Both conditions are needed: a finger that rests without moving keeps the model still for as long
// as it is down, and after Release the two seconds of restAfterDrag must pass.
bool ModelViewRotator::IsFree() const
{
    return !isHold && Time::Now() >= freeTime;
}

void ModelViewRotator::OnEnabled()
{
    GetObject().SetLocalRotation(Yaw(angleMin));
}

void ModelViewRotator::OnDisabled()
{
    isHold = false;
    GetObject().SetLocalRotation(defaultQuaternion);
}

// The limited sweep and the return to rest both choose a target and ease towards it, so a model
// left at an odd angle by a drag glides back. The endless turn has no target and returns early.
void ModelViewRotator::OnLateUpdate()
{
    if (!IsFree())
        return;
    Quat target = defaultQuaternion;
    if (limitedAutoRotate) {
        // Progression runs from 0 to 1 and back, so a speed of 0.5 takes two seconds each way. The
        // direction is set by the end that was reached, not flipped, so a step past the end still
        // heads back on the next frame.
        progression += Time::Delta() * autoRotateSpeed * direction;
        target = Lerp(Yaw(angleMin), Yaw(angleMax), progression);
        if (progression >= 1 || progression <= 0)
            direction = progression >= 1 ? -1 : 1;
    } else if (autoRotateSpeed > 0) {
        return Turn(autoRotateSpeed * Time::Delta());
    }
    GetObject().SetLocalRotation(Lerp(GetObject().LocalRotation(), target, settlingRate * Time::Delta()));
}

void ModelViewRotator::Turn(float degrees)
{
    // The yaw is multiplied on the left, which turns about the parent's vertical axis whatever the
    // present rotation is. Normalizing stops rounding errors from piling up over many small turns.
    GetObject().SetLocalRotation(glm::normalize(Yaw(degrees) * GetObject().LocalRotation()));
}

render::Picture& RenderTextureSource::Texture() const
{
    return *renderCamera->GetPicture();
}

Object& RenderTextureSource::BuildStudio(Vec2 pictureSize, Vec3 cameraPosition, Vec3 focus)
{
    Object& tripod = GetObject().AddChild("renderCamera");
    tripod.SetLocalPosition(cameraPosition).SetLocalRotation(LookRotation(focus - cameraPosition));
    renderCamera = tripod.Add<camera::Camera>(pictureSize);
    renderCamera->lens = {.fieldOfView = studioFieldOfView, .nearPlane = 1, .farPlane = studioDepth};
    rotator = GetObject().AddChild("rotator").Add<ModelViewRotator>();
    // A new studio starts switched off, which is how FindSource knows that it is free.
    GetObject().SetActive(false);
    return rotator->GetObject();
}

void RenderTextureSource::Activate(int modelIndex, float autoRotateSpeed)
{
    index = modelIndex;
    rotator->autoRotateSpeed = autoRotateSpeed;
    GetObject().SetActive(true);
}

// With two receivers the first call only lowers the count to 1, and the second switches the studio
// off and frees its index. A call on a studio that is already off changes nothing here, and the
// count is set back to 0 in case it was stopped without a receiver.
void RenderTextureSource::StopRender()
{
    if (!GetObject().IsActiveSelf() || --receivers > 0)
        return;
    receivers = 0;
    index = -1;
    GetObject().SetActive(false);
}

WeaponRenderSource& WeaponRenderSource::Build(Object& root)
{
    auto& source = root.Add<WeaponRenderSource>();
    Object& turntable = source.BuildStudio({840, 560}, {0, 0.45f, -2.9f}, Vec3(0));
    source.view = turntable.AddChild("view").SetLocalRotation(Yaw(90)).Add<combat::WeaponView>();
    return source;
}

void WeaponRenderSource::StartRender(int weaponIndex, const std::string& skinName, float autoRotateSpeed)
{
    Activate(weaponIndex, autoRotateSpeed);
    // The turntable must be back at its first angle before FrameWeapon measures, because world
    // bounds change with the angle. Framing also has to follow Equip, since it measures the new
    // gun.
    Rotator().Reset();
    view->Equip(weaponIndex, skinName);
    FrameWeapon();
}

void WeaponRenderSource::FrameWeapon()
{
    Object& slot = view->GetObject();
    // The scale and offset of the previous gun are cleared first, or they would enter the new
    // measurement.
    slot.SetLocalPosition(Vec3(0)).SetLocalScale(1);
    const render::Bounds bounds = slot.GetInChildren<render::ModelRenderer>()->WorldBounds();
    const Vec3 size = glm::max(bounds.max - bounds.min, 0.01f);
    // The tighter side decides, so the gun keeps its proportions: a size of 2.6 by 0.5 gives
    // min(0.5, 1.5), a scale of 0.5. The floor of 0.01 on the size prevents a division by zero.
    const float scale = std::min(weaponRoom.x / size.x, weaponRoom.y / size.y);
    // The centre is taken into the parent's space and scaled with the gun, so a centre at 0.4
    // needs an offset of -0.2 to land on the turntable's axis.
    slot.SetLocalScale(scale).SetLocalPosition(-scale * slot.Parent()->ToLocal((bounds.min + bounds.max) / 2.f));
}

void WeaponRenderSource::StopRender()
{
    RenderTextureSource::StopRender();
    // The gun stays equipped while another receiver still watches this studio.
    if (RenderReceiverCount() == 0)
        view->UnEquip();
}

AgentRenderSource& AgentRenderSource::Build(Object& root)
{
    constexpr float threeQuarterView = 200;
    auto& source = root.Add<AgentRenderSource>();
    Object& turntable = source.BuildStudio({480, 720}, {0, 1.4f, -5.8f}, {0, 0.94f, 0});
    source.view = turntable.AddChild("view").SetLocalRotation(Yaw(threeQuarterView)).Add<combat::AgentView>();
    source.handWeaponView = turntable.AddChild("handWeaponView").Add<combat::WeaponView>();
    source.backWeaponView = turntable.AddChild("backWeaponView").Add<combat::WeaponView>();
    source.backPistolView = turntable.AddChild("backPistolView").Add<combat::WeaponView>();
    return source;
}

void AgentRenderSource::StartRender(int agentIndex, const std::string& skinName, float autoRotateSpeed,
                                    PresentedWeapon hand, PresentedWeapon back)
{
    using WeaponType = combat::WeaponModel::WeaponType;
    Activate(agentIndex, autoRotateSpeed);
    view->Show(agentIndex, skinName);
    // Guns from an earlier call are removed before the early return, so none is left floating when
    // there is no agent to carry it.
    PutWeaponsAway();
    if (!view->CurrentAgent())
        return;
    animation::Animator& animator = *view->CurrentAgent()->figure->animator;
    // An unarmed hand gets the pistol's animation type too; only a sniper selects the other.
    const bool twoHanded = hand.equipment == PresentationEquipment::Sniper;
    animator.SetInt("weapon_type", static_cast<int>(twoHanded ? WeaponType::Sniper : WeaponType::Pistol));
    animator.SetTrigger("show_room");

    if (hand.equipment != PresentationEquipment::Unarmed)
        handWeaponView->Equip(hand.index, "default");
    if (back.equipment != PresentationEquipment::Unarmed)
        (back.equipment == PresentationEquipment::Sniper ? backWeaponView : backPistolView)
            ->Equip(back.index, "default");
}

void AgentRenderSource::StopRender()
{
    PutWeaponsAway();
    RenderTextureSource::StopRender();
}

void AgentRenderSource::PutWeaponsAway()
{
    for (const auto& slot : {handWeaponView, backWeaponView, backPistolView})
        slot->UnEquip();
}

// The guns are children of the turntable and not of the figure, so their world position and
// rotation are copied from its pivots on each late update.
void AgentRenderSource::OnLateUpdate()
{
    if (!view->CurrentAgent())
        return;
    const auto follow = [](combat::WeaponView& slot, const Object& pivot) {
        slot.GetObject().SetPosition(pivot.Position()).SetRotation(pivot.Rotation());
    };
    const combat::Figure& figure = *view->CurrentAgent()->figure;
    follow(*handWeaponView, *figure.primaryRightWeaponPivot);
    follow(*backWeaponView, *figure.sniperPivot);
    follow(*backPistolView, *figure.pistolPivot);
}

void RenderSourceProvider::Build(Object& root)
{
    auto& provider = root.Add<RenderSourceProvider>();
    const auto addStudio = [&](const char* name) -> Object& {
        Object& studio = root.AddChild(name);
        // The new child is already counted, so on an empty root the first studio stands at 30, the
        // second at 60, and none at the root itself.
        return studio.SetLocalPosition(Right * (studioSpacing * static_cast<float>(root.ChildCount())));
    };
    for (int i = 0; i < weaponStudios; ++i) {
        provider.pistolSources.push_back(WeaponRenderSource::Build(addStudio("pistolSource")));
        provider.sniperSources.push_back(WeaponRenderSource::Build(addStudio("sniperSource")));
    }
    for (int i = 0; i < agentStudios; ++i)
        provider.agentSources.push_back(AgentRenderSource::Build(addStudio("agentSource")));
}

Ref<WeaponRenderSource> RenderSourceProvider::GetPistolSource(int weaponIndex) const
{
    return FindSource(pistolSources, weaponIndex, "Pistol render source is not enough for weaponIndex:{0}]");
}

Ref<WeaponRenderSource> RenderSourceProvider::GetSniperSource(int weaponIndex) const
{
    return FindSource(sniperSources, weaponIndex, "Sniper render source is not enough for weaponIndex:{0}]");
}

Ref<AgentRenderSource> RenderSourceProvider::GetAgentSource(int agentIndex) const
{
    return FindSource(agentSources, agentIndex, "Skin render source is not enough for skinIndex:{0}]");
}

}  // namespace varnock::menus
