/*
 * Controls how a figure and its gear react to hits and death. ReleaseBodies is the step they
 * share: it hands bodies over to the physics, for the ragdoll as well as for items let go. The
 * controllers are driven by signals, either of a health value or of a DamageReceiver. A helmet has
 * a receiver and a health of its own, so the shot that breaks it does not hurt its wearer through
 * this code.
 */
#include "combat/enemies/EnemyBody.h"

#include "combat/Layers.h"
#include "combat/figures/Figure.h"
#include "combat/level/LevelStep.h"
#include "combat/props/DestructibleController.h"
#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"
#include "engine/particles/Effect.h"
#include "engine/physics/Collider.h"

namespace varnock::combat {

void ReleaseBodies(Object& root)
{
    for (const auto& body : root.GetAllInChildren<physics::Body>(Search::IncludeInactive)) {
        // The shot and sight masks leave this layer out, so a falling body no longer blocks
        // bullets or views.
        body->GetObject().layer = Layer::Killed;
        body->SetKinematic(false);
    }
}

void LetGo(Object& item)
{
    // Under the step, the item stops following whoever carried it, and keeping the world pose
    // prevents a jump. The item has to be somewhere below a LevelStep, and the lookup must come
    // before the parent changes.
    item.SetParent(item.GetInParents<LevelStep>()->GetObject(), Object::Keep::WorldPose);
    ReleaseBodies(item);
}

void RagdollController::OnFirstRun()
{
    healthRef->onChanged.Connect(*this, [this](int now) {
        if (now <= 0)
            ReleaseBodies(GetObject());
    });
    const auto levelStep = GetObject().GetInParents<LevelStep>();
    // With no step, or one that has already begun, there may be no OnBegin left to wait for, so
    // the tagging happens at once.
    if (levelStep && !levelStep->IsStepBegun())
        levelStep->OnBegin.Connect(*this, &RagdollController::OnStepBegin);
    else
        OnStepBegin();
}

void RagdollController::OnStepBegin()
{
    for (const auto& body : GetObject().GetAllInChildren<physics::Body>(Search::IncludeInactive))
        if (body->GetObject().tag.empty() && body->IsKinematic())
            body->GetObject().tag = Tag::Target;
}

void GetHitController::OnCreated()
{
    GetObject().Get<DamageReceiver>()->onHit.Connect(*this, &GetHitController::OnHit);
}

void GetHitController::OnHit(const HitInfo& hit)
{
    // The health is lowered before onHit is raised, so a fatal hit arrives with 0 or less and
    // plays no flinch.
    if (hit.self->health->Get() < 1)
        return;
    const auto figure = GetObject().GetInChildren<Figure>();
    // The reversed direction points back to where the shot came from: 0 degrees is a hit from the
    // front, and about 180 one from behind.
    figure->animator->SetFloat("GetHitAngle", SignedAngle(figure->headPivot->Forward(), -hit.direction, Up));
    figure->animator->SetTrigger("get_hit");
}

void GunRigidbodyController::OnFirstRun()
{
    health->onChanged.Connect(*this, [this](int now, int before) {
        constexpr float gripSeconds = 0.1f;
        // Further hits on a dead carrier must not drop the gun again: 10 to -5 drops it, -5 to -15
        // does not.
        if (now <= 0 && before > 0)
            AfterReal(gripSeconds, [this] { Drop(); });
    });
}

void GunRigidbodyController::Drop()
{
    constexpr float lyingSeconds = 3;
    LetGo(GetObject());
    GetObject().Destroy(lyingSeconds);
}

DestroyableHelmet& DestroyableHelmet::Build(Object& head)
{
    // Wider than the head's own hit zone, so that it is the first thing that a shot at the head meets.
    constexpr float radius = 0.2f, pieceMass = 1;
    Object& root = head.AddChild("Helmet").SetLocalPosition(Up * 0.07f);
    // Ahead of the controller, so that a shot comes here.
    auto& helmet = root.Add<DestroyableHelmet>();
    helmet.destructibleController = DestructibleController::Build(root, "people/helmet", pieceMass);
    helmet.destructibleController->staticObject->Add<physics::Collider>(physics::Shape::Sphere(radius, Up * -0.03f));
    helmet.destructibleController->wallBrokeEvent.ConnectOnce(
        helmet, [&helmet] { helmet.Start(helmet.destructibleController->DestroyPieces()); });
    helmet.damageReceiver = root.Add<DamageReceiver>(1);
    // A hit that is not deflected raises onHit whatever its damage, so the first one breaks the
    // helmet; connecting once stops later hits from breaking it again.
    helmet.damageReceiver->onHit.ConnectOnce(helmet, &DestroyableHelmet::OnHit);
    return helmet;
}

void DestroyableHelmet::Hit(float force, Vec3 direction, Vec3)
{
    // Passing false keeps a broken helmet out of the headshot count, which DamageReceiver raises
    // for a kill by headshot.
    damageReceiver->Hit(Truncate(force), false, direction);
}

void DestroyableHelmet::OnHit(const HitInfo& hit)
{
    constexpr float alarmDelay = 0.5f, speed = 2.5f;
    AfterReal(alarmDelay, [] { core::GlobalBinder::Instance().alarm.Set(true); });
    const Vec3 centre = GetObject().Position();
    particles::PlayOnce("impact_metal", centre, LookRotation(-hit.direction));
    core::SoundManager::PlaySoundEffect("hit_armor");
    destructibleController->Broke();
    // Three pushes add up for each piece: along the shot, upwards, and outwards from the helmet's
    // centre, which makes the pieces scatter.
    for (const auto& piece : destructibleController->Pieces())
        piece->AddImpulse((hit.direction + Up + Normalized(piece->GetObject().Position() - centre)) * speed);
}

}  // namespace varnock::combat
