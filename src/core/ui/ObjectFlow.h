#pragma once

#include "core/ui/CurrencyView.h"
#include "core/util/ObjectPool.h"
#include "engine/base/Random.h"
#include "engine/runtime/Time.h"

namespace varnock::core {

// Icons that burst from a point and fly to a target, over everything else. It only shows a reward; it pays nothing.
//
//     wallet.money.Add(reward);
//     moneyFlow->MoveTo(*claimButton).FlowToBar(reward / 10);
class ObjectFlow : public ui::Widget<ObjectFlow> {
public:
    static constexpr int mostProjectiles = 200;

    // Both start in the middle of the parent. The first flies to that counter of the currency bar unless given a
    // target.
    static ObjectFlow& Create(ui::Parent parent, std::string_view name, Counter counter);
    static ObjectFlow& Create(ui::Parent parent, std::string_view name, std::string sprite);

    // Puts the emitter on another widget.
    ObjectFlow& MoveTo(ui::Parent place);

    // `onEnd` runs when the last icon has landed or the flight is stopped, and at once when there are no icons.
    void Flow(std::function<void()> onEnd = {});
    // Flies that many icons and counts the bar's counter up.
    void FlowToBar(int icons);
    void Stop();
    bool IsFlying() const { return !projectiles.empty(); }

    int projectileAmount = 10;
    Ref<ui::Rect> target;
    bool unscaled = false;  // otherwise the icons hang in the air while the game is paused

private:
    struct FlowObject {
        enum class State { Explosion, Flow, Delay };

        Ref<ui::Rect> icon;
        State state = State::Explosion;
        Vec2 startPosition;
        Vec2 burstPoint;
        float progress = 0;
        float seconds = 1;
        double delayEndTime = 0;
    };

    void OnUpdate() override;
    Ref<ui::Rect> CreateProjectile();
    bool Move(FlowObject& projectile, int index, Vec2 goal);
    void PutAway(const FlowObject& projectile);
    void Finish();
    double Now() const { return unscaled ? Time::RealNow() : Time::Now(); }

    std::string sprite;
    std::optional<Counter> counter;
    std::vector<FlowObject> projectiles;
    ObjectPool<Ref<ui::Rect>> pool{[this] { return CreateProjectile(); }};
    std::function<void()> onFlightEnd;
    RandomStream random;
};

}  // namespace varnock::core
