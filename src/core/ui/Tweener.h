// Animations that a builder sets up once and a screen then plays, reverses and stops:
//
//     intro = AddTweener<ScaleTweener>(card, Vec3(0), Vec3(1), 0.3f, Ease::OutBack);
//     intro->Play();
#pragma once

#include "engine/base/Random.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Rect.h"

namespace varnock::core {

enum class TweenLoopTypes { None, Looping, PingPong };

// Plays a list of timed steps. It stops when its object is deactivated.
class BaseTweener : public Component {
public:
    using Callback = std::function<void()>;

    // `onEnd` is called once after the last step, but never by one that loops.
    void Play(Callback onEnd = {}) { Play(std::move(onEnd), false, loopType); }
    void PlayReversed(Callback onEnd = {}) { Play(std::move(onEnd), true, loopType); }
    void Play(Callback onEnd, bool backwards, TweenLoopTypes loop);
    // Turns round within the current step, or plays backwards when it is at rest.
    void Reverse();
    void Pause() { isPlaying = false; }
    void Stop();
    void ResetToStart();
    void ResetToEnd();
    bool IsPlaying() const { return isPlaying; }

    // Shares the time equally among the steps.
    void SetDuration(float total);

    bool playOnEnable = false;
    bool unscaled = false;
    TweenLoopTypes loopType = TweenLoopTypes::None;
    float delay = 0;

    struct Step {
        float duration = 1;
        std::variant<Ease, Curve> curve = Ease::Linear;
        Callback onTweenStart;
        Callback onTweenEnd;

        float Progress(float time) const;
    };

protected:
    virtual void Interpolate(int step, float progress) = 0;

    std::vector<Step> steps;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;
    void ClockTweener(float deltaTime);
    void FinishRun();

    bool isPlaying = false;
    bool reversed = false;
    bool isPingPongReversed = false;
    int animationIndex = 0;
    int announcedIndex = -1;
    float animationTime = 0;
    float currentDelay = 0;
    Callback onTweenEnd;
};

template <class T>
class Tweener : public BaseTweener {
public:
    using ValueType = T;

    // The reference is good until the next step is added.
    Step& AddStep(T origin, T target, float duration, std::variant<Ease, Curve> curve = Ease::OutQuad)
    {
        ends.emplace_back(origin, target);
        return steps.emplace_back(Step{duration, std::move(curve)});
    }
    // Of the first step.
    void SetValues(T origin, T target) { ends.at(0) = {origin, target}; }
    const T& Value() const { return value; }

private:
    virtual void Apply(T) {}

    void Interpolate(int step, float progress) final
    {
        auto [origin, target] = ends.at(step);
        if constexpr (std::integral<T>)
            value = Truncate(Mix(float(origin), float(target), progress));
        else
            value = Mix(origin, target, progress);
        Apply(value);
    }

    std::vector<std::pair<T, T>> ends;
    T value{};
};

using FloatTweener = Tweener<float>;
using IntTweener = Tweener<int>;
using Vector3Tweener = Tweener<Vec3>;

enum class TweenSpace { Local, Global };

// On a canvas, a local position is the rectangle's own and a global one is in screen pixels.
class PositionTweener : public Vector3Tweener {
public:
    TweenSpace space = TweenSpace::Local;

private:
    void Apply(Vec3 position) override;
};

class RotationTweener : public Vector3Tweener {
    void Apply(Vec3 degrees) override { GetObject().SetLocalRotation(Euler(degrees)); }
};

class ScaleTweener : public Vector3Tweener {
    void Apply(Vec3 scale) override { GetObject().SetLocalScale(scale); }
};

// The rest change the first thing of their kind on their object or below it.

// A group takes the alpha alone. Without a group it colours a box or an image, else a text, else a model.
class ColorTweener : public Tweener<Color> {
    void Apply(Color color) override;

    std::function<void(Color)> paint;
};

class IntegerTextTweener : public IntTweener {
    void Apply(int number) override;
};

// Of an image or a box.
class ImageFillTweener : public FloatTweener {
    void Apply(float amount) override;
};

class GridSpacingTweener : public Vector3Tweener {
    void Apply(Vec3 spacing) override;
};

class GridPaddingTweener : public IntTweener {
public:
    enum class PaddingDirection { Left, Right, Top, Bot };
    PaddingDirection direction = PaddingDirection::Left;

private:
    void Apply(int padding) override;
};

class CameraFOVTweener : public FloatTweener {
    void Apply(float degrees) override;
};

class CameraSizeTweener : public FloatTweener {
    void Apply(float size) override;
};

// Adds a tweener with its first step to `target` itself.
template <class T>
T& AddTweener(ui::Parent target, typename T::ValueType from, typename T::ValueType to, float seconds,
              Ease ease = Ease::OutQuad)
{
    T& tweener = target.object.Add<T>();
    tweener.AddStep(from, to, seconds, ease);
    return tweener;
}

// Jolts its object's local position, on real time, and puts it back.
class Shaker : public Component {
public:
    void Shake(float multiplier = 1);
    // It then shakes about that object's place in the world.
    void SetFollowTarget(Ref<Object> target) { followTarget = std::move(target); }
    bool Shaking() const { return shaking; }

    bool playOnEnable = false;
    Vec2 intensity{20, 20};  // the largest offsets
    float duration = 0.4f;
    float shakeDelay = 0;
    Curve curve{{{0, 0}, {1, 1}}};  // how far it has died away

private:
    void OnEnabled() override;
    void OnLateUpdate() override;

    bool shaking = false;
    float time = 0;
    float intensityMultiplier = 1;
    Vec3 originPos;
    Ref<Object> followTarget;
    RandomStream random;
};

// Spins its object on game time. On a canvas, a negative speed is clockwise.
class RotateOverTime : public Component {
public:
    explicit RotateOverTime(float degreesPerSecond, Vec3 axis = Forward) : rotationSpeed(degreesPerSecond), axis(axis)
    {}

    float rotationSpeed;
    Vec3 axis;

private:
    void OnUpdate() override;
};

}  // namespace varnock::core
