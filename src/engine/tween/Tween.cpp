/*
 * Plays tweens: each function here makes a Node, which the Player's list keeps alive while handles
 * hold only weak references. Once a frame the Player adds the elapsed time to each node that
 * stands by itself and calls Advance, which finds the cycle and lets Show either apply the eased
 * progress or advance the steps of a sequence. A step that joins a sequence leaves the Player's
 * list and belongs to that sequence. Killing only sets a flag, and the Player drops ended nodes
 * after its pass.
 */
#include "engine/tween/Tween.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

#include <ranges>

namespace varnock {

namespace tween {

struct Node {
    struct Step {
        float start;
        std::shared_ptr<Node> node;
    };

    Life owner;
    float duration = 0;
    std::function<void(float)> apply;  // empty for a sequence
    std::function<void()> begin;
    // Only used together with `apply`, so an ease set on a sequence changes nothing.
    std::function<float(float)> ease = [](float t) { return Evaluate(Ease::OutQuad, t); };
    float delay = 0;
    int loops = 1;
    bool yoyo = false;
    bool realTime = false;
    // Each action has its own listener, which may end before the tween's owner does; the action is
    // then skipped.
    std::vector<std::pair<Life, std::function<void()>>> completions;
    std::vector<Step> steps;

    // Used only by nodes in the Player's list. A step gets its time from its sequence, so its own
    // `elapsed` and `realTime` play no part.
    double elapsed = 0;
    int cycle = 0;
    bool nested = false;
    bool begun = false;
    bool finished = false;
    bool killed = false;

    bool IsLive() const { return !finished && !killed && owner; }
    // The delay counts once, not once per loop: a delay of 0.5 with 3 loops of 2 seconds gives
    // 6.5. An endless tween counts as one loop.
    float Length() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }

    // Plays on to `time` since its start.
    void Advance(double time)
    {
        // The slack makes up for rounding, so that a tween does not stop a hair short of its start
        // or end.
        constexpr double Slack = 1e-6;
        time += Slack - delay;
        if (!IsLive() || time < 0)
            return;
        // `begun` is never reset, so a tween that loops or is rewound keeps the starting value it
        // took the first time.
        if (!std::exchange(begun, true) && begin)
            begin();

        // A tween without duration is over at once, even an endless one, so the division on the
        // next line never meets 0. With a duration of 2, time 5 falls in cycle 2, one second in.
        const bool over = duration <= 0 || (loops != Tween::Forever && time >= double{duration} * loops);
        const int now = over ? std::max(loops - 1, 0) : static_cast<int>(time / duration);
        // The old cycle is first shown to its end, so that steps which the frame would have jumped
        // over still finish. Only then are the steps made ready to play again.
        if (now != cycle) {
            Show(duration);
            cycle = now;
            Rewind();
        }
        Show(over ? duration : static_cast<float>(time - double{duration} * cycle));
        // Show runs callbacks that may kill or complete this very tween, so whether it is live is
        // asked again before finishing.
        if (!over || !IsLive())
            return;
        // Set before the actions run, so they already see the tween as ended. They are called from
        // a copy because an action may add another one.
        finished = true;
        for (const auto& [listener, action] : std::vector(completions))
            if (listener)
                action();
    }

    // `time` counts within the current cycle. Every second cycle of a yoyo goes through Pose
    // instead, so it calls neither `begin` nor completions.
    void Show(float time)
    {
        if (yoyo && cycle % 2 == 1)
            return Pose(duration - time);
        if (apply && IsLive())
            apply(ease(duration > 0 ? time / duration : 1));
        // At the sequence's end every step gets a time beyond its own length, so rounding cannot
        // leave one unfinished. Before that, a step whose start is still ahead gets a negative
        // time, which Advance ignores.
        for (std::size_t i = 0; i < steps.size() && IsLive(); ++i)
            steps[i].node->Advance(time < duration ? time - steps[i].start : duration + steps[i].node->Length());
    }

    // Puts things as they were at `time` and calls nothing; this is how a sequence plays backwards.
    void Pose(float time)
    {
        if (killed || !owner || !begun)
            return;
        if (apply && duration > 0)
            apply(ease(Clamp01(time / duration)));
        // Later steps go first, so where two steps move the same thing the earlier one has the
        // last word. If A runs from 0 to 1 and B from 1 to 2, then at 0.5 B is put back to its
        // start and A then sets its halfway value. At 1.5 A is already over and is left out.
        for (const Step& step : steps | std::views::reverse)
            if (time <= step.start + step.node->Length())
                step.node->Pose(time - step.start - step.node->delay);
    }

    // `begun` and `killed` stay as they are: starting values are reused and a killed step stays
    // out.
    void Rewind()
    {
        for (const Step& step : steps) {
            step.node->finished = false;
            step.node->cycle = 0;
            step.node->Rewind();
        }
    }
};

namespace {

class Player : public Service<Player> {
public:
    Player() { Frame::Instance().onTweens.Connect(*this, &Player::Advance); }

    std::vector<std::shared_ptr<Node>> playing;
    RandomStream shakes;

private:
    void Advance()
    {
        // The count is taken beforehand, so tweens made by a callback wait for the next frame.
        // Going by index matters too, as such an addition can move the list's storage; the nodes
        // themselves stay put.
        for (std::size_t i = 0, count = playing.size(); i < count; ++i) {
            Node& node = *playing[i];
            if (node.nested)
                continue;
            node.elapsed += node.realTime ? Time::RealDelta() : Time::Delta();
            if (!Guarded("A tween", [&] { node.Advance(node.elapsed); }))
                node.killed = true;
        }
        // Nested nodes leave the list here but live on, held by their sequence's steps.
        std::erase_if(playing, [](const auto& node) { return node->nested || !node->IsLive(); });
    }
};

// Tweens one part of an object's pose. The tween ends with the object, so the pointer is safe.
template <class T>
Tween PoseTo(Object& object, T (Object::*get)() const, Object& (Object::*set)(T), T to, float seconds)
{
    return Property(
        object, [&object, get] { return (object.*get)(); }, [&object, set](T value) { (object.*set)(value); }, to,
        seconds);
}

// Adds a passing offset to a vector of the pose, on top of whatever else moves it meanwhile.
auto Offsetting(Object& object, Vec3 (Object::*get)() const, Object& (Object::*set)(Vec3))
{
    // `applied` remembers the offset added last, which is taken off before the new one goes on. At
    // x = 5 with 1 applied, an offset of 3 gives 7, so movement from elsewhere survives.
    return [&object, get, set, applied = Vec3(0)](Vec3 offset) mutable {
        (object.*set)((object.*get)() - std::exchange(applied, offset) + offset);
    };
}

}  // namespace

Tween Progress(const Owner& owner, float seconds, std::function<void(float)> apply, std::function<void()> begin)
{
    auto node = std::make_shared<Node>(owner.GetLife(), std::max(seconds, 0.f), std::move(apply), std::move(begin));
    return Tween(Player::Instance().playing.emplace_back(std::move(node)));
}

Tween Sequence(const Owner& owner)
{
    // The duration grows as steps are added. A sequence that is still empty when the Player
    // reaches it is over at once, so add the steps straight away.
    return Progress(owner, 0, {});
}

Tween Move(Object& object, Vec3 worldPosition, float seconds)
{
    return PoseTo(object, &Object::Position, &Object::SetPosition, worldPosition, seconds);
}

Tween MoveLocal(Object& object, Vec3 localPosition, float seconds)
{
    return PoseTo(object, &Object::LocalPosition, &Object::SetLocalPosition, localPosition, seconds);
}

Tween Scale(Object& object, Vec3 scale, float seconds)
{
    return PoseTo<Vec3>(object, &Object::LocalScale, &Object::SetLocalScale, scale, seconds);
}

Tween Rotate(Object& object, Quat worldRotation, float seconds)
{
    return PoseTo(object, &Object::Rotation, &Object::SetRotation, worldRotation, seconds);
}

Tween RotateLocal(Object& object, Quat localRotation, float seconds)
{
    return PoseTo(object, &Object::LocalRotation, &Object::SetLocalRotation, localRotation, seconds);
}

Tween Spin(Object& object, Vec3 degrees, float seconds)
{
    // Shared by both functions: `begin` fills it when the turn comes. Scaling the angles rather
    // than mixing rotations is what lets 720 degrees make two full turns.
    const auto from = std::make_shared<Quat>();
    return Progress(
        object, seconds, [&object, from, degrees](float t) { object.SetLocalRotation(*from * Euler(degrees * t)); },
        [&object, from] { *from = object.LocalRotation(); });
}

Tween Punch(const Owner& owner, Vec3 strength, float seconds, int swings, std::function<void(Vec3)> apply)
{
    // `swings` counts half waves, alternating in direction. With 2 swings, t = 0.25 is the first
    // peak at 0.75 of the strength. The fade is part of the formula, hence the linear ease.
    const auto swing = [=](float t) { apply(strength * std::sin(t * Pi * static_cast<float>(swings)) * (1 - t)); };
    return Progress(owner, seconds, swing).With(Ease::Linear);
}

Tween Shake(const Owner& owner, Vec3 strength, float seconds, int swings, std::function<void(Vec3)> apply)
{
    // The first and last points stay 0, so the shake starts and ends at rest.
    std::vector<Vec3> points(std::max(swings, 1) + 2, Vec3(0));
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        points[i] = Player::Instance().shakes.OnUnitSphere() * strength;
    const auto swing = [points, apply](float t) {
        const float place = Clamp01(t) * static_cast<float>(points.size() - 1);
        // At t = 1 `place` is the last index, so the cap keeps a point after it to mix towards.
        const auto index = std::min(static_cast<std::size_t>(place), points.size() - 2);
        apply(Mix(points[index], points[index + 1], place - static_cast<float>(index)) * (1 - t));
    };
    return Progress(owner, seconds, swing).With(Ease::Linear);
}

Tween PunchScale(Object& object, float strength, float seconds, int swings)
{
    return Punch(object, Vec3(strength), seconds, swings,
                 Offsetting(object, &Object::LocalScale, &Object::SetLocalScale));
}

Tween ShakePosition(Object& object, Vec3 strength, float seconds, int swings)
{
    return Shake(object, strength, seconds, swings,
                 Offsetting(object, &Object::LocalPosition, &Object::SetLocalPosition));
}

Tween ShakeRotation(Object& object, Vec3 degrees, float seconds, int swings)
{
    return Shake(object, degrees, seconds, swings, [&object, applied = Quat()](Vec3 offset) mutable {
        // The offset sits on the right of the rotation, so the conjugate of the last one cancels
        // it there before the new one is added.
        object.SetLocalRotation(object.LocalRotation() * glm::conjugate(std::exchange(applied, Euler(offset))) *
                                Euler(offset));
    });
}

void KillAll(const Owner& owner)
{
    for (const auto& node : Player::Instance().playing)
        node->killed |= node->owner == owner.GetLife();
}

void KillEverything()
{
    // The nodes are marked, not removed, because a tween's callback may call this while the Player
    // walks the list.
    for (const auto& node : Player::Instance().playing)
        node->killed = true;
}

}  // namespace tween

Tween Tween::With(Ease ease) const
{
    if (const auto held = node.lock())
        held->ease = [ease](float t) { return Evaluate(ease, t); };
    return *this;
}

Tween Tween::With(Curve curve) const
{
    // The curve's own time is stretched over the tween: one whose last key is at 2 is read at 1
    // when half the duration is over.
    if (const auto held = node.lock())
        held->ease = [curve = std::move(curve)](float t) { return curve.Evaluate(t * curve.EndTime()); };
    return *this;
}

Tween Tween::Delay(float seconds) const
{
    if (const auto held = node.lock())
        held->delay = seconds;
    return *this;
}

Tween Tween::Loops(int count, Loop kind) const
{
    if (const auto held = node.lock()) {
        held->loops = count < 0 ? Forever : count;
        held->yoyo = kind == Loop::Yoyo;
    }
    return *this;
}

Tween Tween::RealTime(bool on) const
{
    if (const auto held = node.lock())
        held->realTime = on;
    return *this;
}

Tween Tween::OnComplete(const Owner& owner, std::function<void()> action) const
{
    if (const auto held = node.lock(); held && action)
        held->completions.emplace_back(owner.GetLife(), std::move(action));
    return *this;
}

Tween Tween::Append(const Tween& step) const
{
    const auto held = node.lock();
    return Insert(held ? held->duration : 0, step);
}

Tween Tween::Join(const Tween& step) const
{
    const auto held = node.lock();
    return Insert(held && !held->steps.empty() ? held->steps.back().start : 0, step);
}

// The step's length is read here, so its delay and loops must be set before it is added. Inserting
// a step of length 2 at 0.5 makes a duration of 1 grow to 2.5. Nothing happens if either tween is
// already gone.
Tween Tween::Insert(float time, const Tween& step) const
{
    if (const auto held = node.lock(), child = step.node.lock(); held && child) {
        child->nested = true;
        held->steps.push_back({time, child});
        held->duration = std::max(held->duration, time + child->Length());
    }
    return *this;
}

Tween Tween::AppendDelay(float seconds) const
{
    // The empty step marks where the pause starts, so that a following Join lines up with it. At a
    // duration of 1, a pause of 0.5 starts at 1 and the duration becomes 1.5.
    if (const auto held = node.lock())
        held->steps.push_back(
            {std::exchange(held->duration, held->duration + seconds), std::make_shared<tween::Node>()});
    return *this;
}

Tween Tween::AppendCall(std::function<void()> action) const
{
    if (const auto held = node.lock()) {
        // A node without duration finishes as soon as its turn comes and so runs its completions.
        // Playing backwards runs none, so the action is only called on the way forwards.
        const auto call = std::make_shared<tween::Node>(held->owner);
        call->completions.emplace_back(held->owner, std::move(action));
        Append(Tween(call));
    }
    return *this;
}

bool Tween::IsRunning() const
{
    const auto held = node.lock();
    return held && held->IsLive();
}

void Tween::Kill() const
{
    if (const auto held = node.lock())
        held->killed = true;
}

void Tween::Complete() const
{
    if (const auto held = node.lock()) {
        // An endless tween would never be over, so it is cut to one loop. The time given next lies
        // past delay and loops; a tween that had not begun runs `begin` first.
        held->loops = std::max(held->loops, 1);
        held->Advance(held->Length() + 1);
    }
}

Wait Tween::operator co_await() const
{
    // The handle is copied into the condition, so awaiting a temporary works. The wait also ends
    // when the tween's owner does.
    return Until([tween = *this] { return !tween.IsRunning(); });
}

}  // namespace varnock
