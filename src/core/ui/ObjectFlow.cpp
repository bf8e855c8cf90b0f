/*
 * Takes a burst of icons through three states: out from the emitter to a random point, a short
 * wait, then a curved flight to the target. Flow fills the list from a pool and enables the
 * component; OnUpdate moves the icons and returns the landed ones to the pool. Whether the last
 * icon lands or Stop cuts the flight short, Finish disables the component and runs the callback.
 */
#include "core/ui/ObjectFlow.h"

#include "core/sound/SoundManager.h"
#include "core/ui/Layers.h"
#include "engine/runtime/Time.h"

namespace varnock::core {

namespace {

constexpr float iconSize = 108;
constexpr float spreadRadius = 280;
// The icon at place 25 waits 0.2 s, so the icons set off one after another.
constexpr float delayDuration = 0.008f;  // for each icon ahead in the queue
// Legs a second.
constexpr float explosionSpeed = 3;
// A flight takes between 1 / 2.2 and 1 / 1.5 seconds, about 0.45 to 0.67.
constexpr float minSpeed = 1.5f;
constexpr float maxSpeed = 2.2f;

}  // namespace

ObjectFlow& ObjectFlow::Create(ui::Parent parent, std::string_view name, Counter counter)
{
    ObjectFlow& flow = Create(parent, name, IconOf(counter));
    flow.counter = counter;
    return flow;
}

ObjectFlow& ObjectFlow::Create(ui::Parent parent, std::string_view name, std::string sprite)
{
    auto& flow = ui::Add<ObjectFlow>(parent, name).Place(ui::Anchor::Center, {0, 0}, {0, 0});
    ui::MakeCanvas(flow.GetObject(), layer::Flights);
    flow.sprite = std::move(sprite);
    flow.SetEnabled(false);
    return flow;
}

ObjectFlow& ObjectFlow::MoveTo(ui::Parent place)
{
    GetRect().SetScreenPosition(ui::Rect::Of(place.object).ScreenArea().Centre());
    return *this;
}

void ObjectFlow::Flow(std::function<void()> onEnd)
{
    // Ends a flight still under way, so its callback runs before the new one takes its place.
    Stop();
    onFlightEnd = std::move(onEnd);
    // A target that was set wins. A flow made from a sprite has no counter, so without a target
    // its first update stops it.
    if (!target && counter)
        target = CurrencyView::Of(*counter).flowTarget;
    for (int i = 0; i < std::min(projectileAmount, mostProjectiles); ++i) {
        Ref<ui::Rect> icon = pool.Get();
        // An icon from the pool may still lie where it last landed, and PutAway left it inactive.
        icon->position = Vec2(0);
        icon->GetObject().SetActive(true);
        Vec2 burstPoint{random.Range(-spreadRadius, spreadRadius), random.Range(-spreadRadius, spreadRadius)};
        projectiles.push_back({.icon = icon, .burstPoint = burstPoint, .seconds = 1 / explosionSpeed});
    }
    SoundManager::PlaySoundEffect("coin_reward_v2");
    if (IsFlying())
        SetEnabled(true);
    else
        Finish();
}

void ObjectFlow::FlowToBar(int icons)
{
    projectileAmount = icons;
    Flow();
    // Needs a flow made for a Counter; value() throws on one made from a sprite.
    CurrencyView::Of(counter.value()).Fill();
}

void ObjectFlow::Stop()
{
    if (!IsFlying())
        return;
    // The list is emptied first, so IsFlying is already false when the callback runs.
    for (const FlowObject& projectile : std::exchange(projectiles, {}))
        PutAway(projectile);
    Finish();
}

void ObjectFlow::OnUpdate()
{
    if (!target)
        return Stop();
    // Worked out anew at each update, so the icons follow a target that moves.
    Vec2 goal = GetRect().PositionOf(*target);
    for (int i = 0; i < Count(projectiles);) {
        if (Move(projectiles[i], i, goal)) {
            ++i;
        } else {
            PutAway(projectiles[i]);
            // The next icon slides into slot i, so i stays as it is.
            projectiles.erase(projectiles.begin() + i);
        }
    }
    if (!IsFlying())
        Finish();
}

Ref<ui::Rect> ObjectFlow::CreateProjectile()
{
    return ui::AddImage(*this, "projectile", sprite).Place(ui::Anchor::Center, {0, 0}, Vec2(iconSize)).GetRect();
}

// False once the icon has landed.
bool ObjectFlow::Move(FlowObject& projectile, int index, Vec2 goal)
{
    using State = FlowObject::State;
    Vec2& position = projectile.icon->position;
    float progress = projectile.progress += Time::RealDelta() / projectile.seconds;
    if (projectile.state == State::Flow) {
        // Sideways first and upwards last, which bends the path.
        Vec2 share(Evaluate(Ease::InOutSine, progress), Evaluate(Ease::InCubic, progress));
        position = glm::mix(projectile.startPosition, goal, share);
        return progress < 1;
    }
    if (projectile.state == State::Explosion) {
        position = projectile.burstPoint * Evaluate(Ease::OutCubic, progress);
        if (progress >= 1) {
            projectile.state = State::Delay;
            projectile.delayEndTime = Now() + delayDuration * float(index);
        }
    } else if (Now() >= projectile.delayEndTime) {
        float seconds = random.Range(1 / maxSpeed, 1 / minSpeed);
        // Replacing the whole record sets progress back to 0, and the flight starts where the icon
        // now stands.
        projectile = {.icon = projectile.icon, .state = State::Flow, .startPosition = position, .seconds = seconds};
    }
    return true;
}

void ObjectFlow::PutAway(const FlowObject& projectile)
{
    projectile.icon->GetObject().SetActive(false);
    pool.Return(projectile.icon);
}

void ObjectFlow::Finish()
{
    SetEnabled(false);
    // Moved out before the call, so it runs once, and a callback stored by a Flow started inside
    // it is not cleared here.
    if (auto callback = std::exchange(onFlightEnd, {}))
        callback();
}

}  // namespace varnock::core
