#include "combat/enemies/EnemyBody.h"

#include "combat/Layers.h"
#include "combat/figures/Figure.h"
#include "combat/level/LevelStep.h"
#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"
#include "engine/particles/Effect.h"
#include "engine/physics/Collider.h"
#include "engine/render/ModelRenderer.h"

namespace varnock::combat {

void ReleaseBodies(Object& root)
{
    for (const auto& body : root.GetAllInChildren<physics::Body>(Search::IncludeInactive)) {
        body->GetObject().layer = Layer::Killed;
        body->SetKinematic(false);
    }
}

void LetGo(Object& item)
{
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
    if (levelStep && !levelStep->IsStepBegun())
        levelStep->OnBegin.Connect(*this, &RagdollController::OnStepBegin);
    else
        OnStepBegin();
}

void RagdollController::OnStepBegin()
{
    for (const auto& body : GetObject().GetAllInChildren<physics::Body>(Search::IncludeInactive))
        if (body->GetObject().tag.empty())
            body->GetObject().tag = Tag::Target;
}

void GetHitController::OnCreated()
{
    GetObject().Get<DamageReceiver>()->onHit.Connect(*this, &GetHitController::OnHit);
}

void GetHitController::OnHit(const HitInfo& hit)
{
    if (hit.self->health->Get() < 1)
        return;
    const auto figure = GetObject().GetInChildren<Figure>();
    figure->animator->SetFloat("GetHitAngle", SignedAngle(figure->headPivot->Forward(), -hit.direction, Up));
    figure->animator->SetTrigger("get_hit");
}

void GunRigidbodyController::OnFirstRun()
{
    health->onChanged.Connect(*this, [this](int now, int before) {
        constexpr float gripSeconds = 0.1f;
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
    constexpr float radius = 0.2f, mass = 2;
    Object& root = head.AddChild("Helmet").SetLocalPosition(Up * 0.07f);
    root.tag = Tag::Destructible;
    root.Add<render::ModelRenderer>().SetModel("people/helmet");
    root.Add<physics::Collider>(physics::Shape::Sphere(radius, Up * -0.03f));
    root.Add<physics::Body>(mass).SetDamping(0.4f, 3);

    auto& helmet = root.Add<DestroyableHelmet>();
    helmet.damageReceiver = root.Add<DamageReceiver>(1);
    helmet.damageReceiver->onHit.ConnectOnce(helmet, &DestroyableHelmet::OnHit);
    return helmet;
}

void DestroyableHelmet::Hit(float force, Vec3 direction, Vec3)
{
    damageReceiver->Hit(Truncate(force), false, direction);
}

void DestroyableHelmet::OnHit(const HitInfo& hit)
{
    constexpr float alarmDelay = 0.5f, impulse = 7;
    AfterReal(alarmDelay, [] { core::GlobalBinder::Instance().alarm.Set(true); });
    Object& helmet = GetObject();
    particles::PlayOnce("impact_metal", helmet.Position(), LookRotation(-hit.direction));
    core::SoundManager::PlaySoundEffect("hit_armor");
    LetGo(helmet);
    helmet.Get<physics::Body>()->AddImpulse((hit.direction + Up) * impulse, glm::cross(Up, hit.direction) / 2.f);
}

}  // namespace varnock::combat
