#pragma once

#include "engine/runtime/Object.h"
#include "engine/tween/Ease.h"

// Changes over time. A tween starts by itself, runs on game time with Ease::OutQuad unless told otherwise, and ends
// with its owner (but goes on while that is merely inactive):
//
//     tween::Scale(badge, 1.2f, 0.3f).With(Ease::OutBack).RealTime().OnComplete(*this, [this] { Close(); });
//     co_await tween::Value(*this, 0.f, 1.f, 0.5f, [this](float fill) { bar->SetFill(fill); });
namespace varnock {

namespace tween {
struct Node;
}

// A handle. Dropping it leaves the tween running, and one whose tween has ended does nothing.
class Tween {
public:
    enum class Loop { Restart, Yoyo };
    static constexpr int Forever = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<tween::Node> node) : node(std::move(node)) {}

    // Settings, for straight after it is made.
    Tween With(Ease ease) const;
    Tween With(Curve curve) const;  // over the curve's own length of time
    Tween Delay(float seconds) const;
    Tween Loops(int count, Loop kind = Loop::Restart) const;
    Tween RealTime(bool on = true) const;
    // Not called when the tween is killed, or once `owner` has ended.
    Tween OnComplete(const Owner& owner, std::function<void()> action) const;

    // Of a sequence. A step plays on the sequence's clock and takes its starting value when its turn comes.
    Tween Append(const Tween& step) const;
    Tween Join(const Tween& step) const;  // starts together with the step before
    Tween Insert(float time, const Tween& step) const;
    Tween AppendDelay(float seconds) const;
    Tween AppendCall(std::function<void()> action) const;

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    // Kill leaves the value where it is; Complete jumps to the end and calls what is due.
    void Kill() const;
    void Complete() const;
    // Waits until it is complete or killed.
    Wait operator co_await() const;

private:
    std::weak_ptr<tween::Node> node;
};

namespace tween {

// The general form: `begin` runs when the tween's turn comes, `apply` gets the eased progress every frame.
Tween Progress(const Owner& owner, float seconds, std::function<void(float)> apply, std::function<void()> begin = {});
Tween Sequence(const Owner& owner);

// A number, vector, rotation or colour.
template <class T, class Setter>
Tween Value(const Owner& owner, T from, std::type_identity_t<T> to, float seconds, Setter set)
{
    static_assert(!std::integral<T>, "Tween a float or a double, and round it in the setter");
    return Progress(owner, seconds, [=](float t) mutable { set(t == 1 ? to : Mix(from, to, t)); });
}

// From whatever `get` gives when the tween begins.
template <class Getter, class Setter, class T = std::remove_cvref_t<std::invoke_result_t<Getter>>>
Tween Property(const Owner& owner, Getter get, Setter set, std::type_identity_t<T> to, float seconds)
{
    const auto from = std::make_shared<T>();
    return Progress(
        owner, seconds, [=](float t) mutable { set(t == 1 ? to : Mix(*from, to, t)); }, [=] { *from = get(); });
}

// These are owned by the object that they move.
Tween Move(Object& object, Vec3 worldPosition, float seconds);
Tween MoveLocal(Object& object, Vec3 localPosition, float seconds);
Tween Scale(Object& object, Vec3 scale, float seconds);
inline Tween Scale(Object& object, float scale, float seconds)
{
    return Scale(object, Vec3(scale), seconds);
}
Tween Rotate(Object& object, Quat worldRotation, float seconds);
Tween RotateLocal(Object& object, Quat localRotation, float seconds);
// By Euler angles, which may exceed a full turn.
Tween Spin(Object& object, Vec3 degrees, float seconds);

// Swings that fade out and end where they began. Punch swings along one direction; Shake at random within the strength.
Tween Punch(const Owner& owner, Vec3 strength, float seconds, int swings, std::function<void(Vec3 offset)> apply);
Tween Shake(const Owner& owner, Vec3 strength, float seconds, int swings, std::function<void(Vec3 offset)> apply);
Tween PunchScale(Object& object, float strength, float seconds, int swings = 2);
Tween ShakePosition(Object& object, Vec3 strength, float seconds, int swings = 10);
Tween ShakeRotation(Object& object, Vec3 degrees, float seconds, int swings = 10);

void KillAll(const Owner& owner);
void KillEverything();

}  // namespace tween

}  // namespace varnock
