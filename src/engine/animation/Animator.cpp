/*
 * Plays layers of blended clips on the objects below an animator. SetController resolves the names
 * of joints, clips and parameters once into a Rig; after that, each Advance eases the parameters,
 * lets every layer choose its state and lay its pose over the layers before it, and writes the
 * result to the objects relative to their rest. Then come onPosed, the constraints and last the
 * clip events, so listeners see the finished pose. A trigger lives until the end of the next
 * Advance.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/Clip.h"
#include "engine/animation/Controller.h"
#include "engine/base/Content.h"
#include "engine/base/Lists.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

namespace varnock::animation {
namespace {

constexpr float easingRate = 16;  // per second, at which blends and layer weights follow what is set
constexpr float leastWeight = 0.002f;

// Conditions read the value as set, while blends read the eased one: a state can change at once
// and a blend still glides.
struct Parameter {
    float value = 0;
    float eased = 0;
    bool triggered = false;
};

// Move and turn are offsets from the rest, cleared and built up again in each Advance.
struct Joint {
    std::string name;
    Ref<Object> object;
    Vec3 restPosition;
    Quat restRotation;
    Vec3 move;
    Quat turn;
};

// A weighted sum of what clips do to a joint. What the weight lacks of 1 is left to the layers below.
struct Influence {
    Vec3 move;
    // All zero and not a rotation, because this is the start of a sum; it is normalized only when
    // the pose is applied.
    Quat turn{0, 0, 0, 0};
    float weight = 0;

    void Add(const Influence& other, float share)
    {
        move += other.move * share;
        // A quaternion and its negative are the same turn, so the sign is chosen to match the sum;
        // otherwise two like turns could cancel out.
        turn += other.turn * (glm::dot(turn, other.turn) < 0 ? -share : share);
        weight += other.weight * share;
    }
};

// A motion, with its names resolved for one animator.
struct BoundMotion {
    const Motion* motion = nullptr;
    const Clip* clip = nullptr;
    std::vector<int> jointOfTrack;  // -1 where the model lacks the joint
    // Points into the Rig's map, whose entries stay in place while further parameters are added.
    const Parameter* parameter = nullptr;
    std::vector<BoundMotion> between;
};

struct WeightedClip {
    const BoundMotion* bound;
    float weight;
};

struct BoundState {
    const State* state = nullptr;
    const Parameter* trigger = nullptr;
    std::vector<std::pair<const Parameter*, Condition>> conditions;
    BoundMotion motion;

    bool ConditionsHold() const
    {
        // Both comparisons are strict, so a value equal to the threshold fulfils neither kind of
        // condition.
        return std::ranges::all_of(conditions, [](const auto& entry) {
            const auto& [parameter, condition] = entry;
            return condition.above ? parameter->value > condition.threshold : parameter->value < condition.threshold;
        });
    }
};

std::string OtherSide(const std::string& joint)
{
    return joint.ends_with("Left") ? Replace(joint, "Left", "Right") : Replace(joint, "Right", "Left");
}

void CollectClips(const BoundMotion& bound, float weight, std::vector<WeightedClip>& clips)
{
    if (weight < leastWeight)
        return;
    if (bound.clip)
        clips.push_back({&bound, weight});
    if (bound.between.empty())
        return;
    const float value = bound.parameter->eased;
    // Entries must be in ascending order of `at`. With entries at 0, 1 and 3 and a value of 2,
    // above is 3, below is 1 and each gets half the weight. Leaving the last one out of the search
    // makes it the answer for larger values; at or under the first, both are that same entry.
    const auto above = std::find_if(bound.between.begin(), bound.between.end() - 1,
                                    [&](const BoundMotion& entry) { return entry.motion->at >= value; });
    const auto below = above == bound.between.begin() ? above : above - 1;
    const float share = InverseLerp(below->motion->at, above->motion->at, value);
    CollectClips(*below, weight * (1 - share), clips);
    CollectClips(*above, weight * share, clips);
}

// One layer of one animator: which state it is in, and the pose that this gives.
class LayerPlayer {
public:
    LayerPlayer(const Layer& layer, std::vector<BoundState> states)
        : weight{layer.weight, layer.weight},
          layer(&layer),
          states(std::move(states)),
          current(layer.IndexOf(layer.start))
    {}

    void Advance(float seconds, std::vector<const std::string*>& events)
    {
        ChooseState();
        clips.clear();
        CollectClips(states[current].motion, 1, clips);

        float length = 0, total = 0;
        for (const auto& [bound, share] : clips) {
            // Phase counts passes through the blend, not seconds, which keeps clips of different
            // length in step. Two clips of 1 s and 2 s at half weight each make 1.5 s, so 0.3 s
            // adds 0.2; a rate of 2 halves a clip's length.
            length += bound->clip->length / bound->motion->rate * share;
            total += share;
        }
        const float before = phase;
        phase += total > 0 ? seconds * total / length : 0;
        fadeLeft = std::max(fadeLeft - seconds, 0.0f);
        if (const Clip* clip = LeadingClip(); clip && weight.value > 0)
            for (const ClipEvent& event : clip->events) {
                const float at = event.at / clip->length;
                // Fires for events from `before` up to but not including `phase`, so one on the
                // border of two frames is not raised twice. The ceil finds the next pass of a
                // loop: at 0.25 with before 1.2 gives 1.25, which fires if phase is 1.3.
                if (at + (clip->loop ? std::ceil(before - at) : 0) < phase && (clip->loop || at >= before))
                    events.push_back(&event.name);
            }
    }

    void Apply(std::vector<Joint>& joints)
    {
        // Sized even when the layer is too faint to show, because Enter takes this as the pose to
        // fade from.
        pose.assign(joints.size(), {});
        if (weight.eased < leastWeight)
            return;
        // Falls from 1 to 0 over the fade: with 0.1 s left of 0.2 s it is 0.5, and the old pose
        // and the new clips share evenly.
        const float left = fadeLeft > 0 ? glm::smoothstep(0.0f, states[current].state->fade, fadeLeft) : 0;
        for (const auto& [bound, share] : clips)
            AddClip(*bound, share * (1 - left));

        for (size_t i = 0; i < joints.size(); ++i) {
            if (left > 0)
                pose[i].Add(fadingPose[i], left);
            if (pose[i].weight < leastWeight)
                continue;
            Joint& joint = joints[i];
            const Vec3 move = pose[i].move / pose[i].weight;
            const Quat turn = glm::normalize(pose[i].turn);
            // The average above has lost its strength, which returns here. A joint moved only by a
            // clip of share 0.6, in a layer of weight 0.5, goes 0.3 of the way and keeps 0.7 of
            // the layers below.
            const float share = pose[i].weight * weight.eased;
            joint.move = layer->additive ? joint.move + move * share : Mix(joint.move, move, share);
            joint.turn = layer->additive ? joint.turn * Mix(Quat(), turn, share) : Mix(joint.turn, turn, share);
        }
    }

    StateInfo Info() const
    {
        const State& state = *states[std::max(current, 0)].state;
        return {state.name, state.tag, phase, fadeLeft > 0};
    }

    Parameter weight;

private:
    void ChooseState()
    {
        // Triggers come before all else, the first in the list winning, and may enter the current
        // state again to restart it.
        for (int i = 0; i < Count(states); ++i)
            if (states[i].trigger && states[i].trigger->triggered && states[i].ConditionsHold())
                return Enter(i);

        // The clips are still those of the previous Advance, so an end is noticed one step after
        // the phase reached 1.
        const Clip* clip = LeadingClip();
        const bool ended = clip && !clip->loop && phase >= 1;
        if (ended && !states[current].state->next.empty())
            return Enter(layer->IndexOf(states[current].state->next));

        // A state with a trigger is never picked here, only kept until its clip ends. Of the rest
        // the earliest in the list wins, even over the current one, and the last is the fallback
        // whatever its conditions say.
        const auto mayPlay = [&](int i) {
            return (!states[i].trigger || (i == current && !ended)) && states[i].ConditionsHold();
        };
        int chosen = 0;
        while (chosen < Count(states) - 1 && !mayPlay(chosen))
            ++chosen;
        if (chosen != current)
            Enter(chosen);
    }

    // The fade starts from the pose last shown, so one that interrupts another has no jump.
    void Enter(int state)
    {
        current = state;
        phase = 0;
        fadingPose = pose;
        // Nothing has been shown before the first Apply, so there is nothing to fade from.
        fadeLeft = pose.empty() ? 0 : states[state].state->fade;
    }

    const Clip* LeadingClip() const
    {
        return clips.empty() ? nullptr : std::ranges::max(clips, {}, &WeightedClip::weight).bound->clip;
    }

    void AddClip(const BoundMotion& bound, float share)
    {
        const Clip& clip = *bound.clip;
        // Loops wrap and other clips hold their last moment: phase 2.25 of a looping 2 s clip
        // samples at 0.5 s.
        const float time = (clip.loop ? glm::fract(phase) : std::min(phase, 1.0f)) * clip.length;
        const Vec3 flip(bound.motion->mirror ? -1 : 1, 1, 1);
        for (size_t i = 0; i < clip.tracks.size(); ++i) {
            if (bound.jointOfTrack[i] < 0)
                continue;
            const Vec3 move = clip.Sample(clip.tracks[i].move, time) * flip;
            // Mirroring in x negates the x of a move but the y and z of a turn: (10, 20, 30)
            // becomes (10, -20, -30). Bind has already swapped the left and right joints.
            const Vec3 turn = clip.Sample(clip.tracks[i].turn, time) * flip * flip.x;
            pose[bound.jointOfTrack[i]].Add({move, Euler(turn), 1}, share);
        }
    }

    const Layer* layer;
    std::vector<BoundState> states;
    int current;
    float phase = 0;
    float fadeLeft = 0;
    std::vector<WeightedClip> clips;
    std::vector<Influence> pose, fadingPose;
};

}  // namespace

struct Animator::Rig {
    int JointNamed(const std::string& name, Object& root)
    {
        if (const Joint* known = FindIf(joints, [&](const Joint& joint) { return joint.name == name; }))
            return static_cast<int>(known - joints.data());
        const Ref<Object> object = root.Find(name);
        if (!object)
            return -1;
        // The transform found now becomes the rest that clips are added to, so the model must
        // stand in its rest pose when the controller is set.
        joints.push_back({name, object, object->LocalPosition(), object->LocalRotation()});
        return Count(joints) - 1;
    }

    BoundMotion Bind(const Motion& motion, Object& root)
    {
        BoundMotion bound{&motion};
        if (!motion.clip.empty()) {
            bound.clip = &Content::Get<Clip>("animations/" + motion.clip + ".json");
            for (const Track& track : bound.clip->tracks)
                bound.jointOfTrack.push_back(JointNamed(motion.mirror ? OtherSide(track.joint) : track.joint, root));
        }
        // Naming a parameter here creates it. SetFloat and SetTrigger ignore names that the
        // controller does not use.
        if (!motion.blend.empty())
            bound.parameter = &parameters[motion.blend];
        for (const Motion& entry : motion.between)
            bound.between.push_back(Bind(entry, root));
        return bound;
    }

    BoundState Bind(const State& state, Object& root)
    {
        BoundState bound{&state, state.trigger.empty() ? nullptr : &parameters[state.trigger]};
        for (const std::string& text : state.when) {
            const Condition condition = Condition::Parse(text).value();
            bound.conditions.emplace_back(&parameters[condition.parameter], condition);
        }
        bound.motion = Bind(state.motion, root);
        return bound;
    }

    Parameter* Find(std::string_view name)
    {
        const auto found = parameters.find(name);
        return found == parameters.end() ? nullptr : &found->second;
    }

    std::map<std::string, Parameter, std::less<>> parameters;
    std::vector<Joint> joints;
    std::vector<LayerPlayer> layers;
    bool posed = false;
};

Animator::Animator() : rig(std::make_unique<Rig>()) {}
// Defined here because the unique_ptr needs the complete Rig to delete it.
Animator::~Animator() = default;

void Animator::SetController(std::string_view name)
{
    // A new Rig starts without the old parameters and weights, so values have to be set after this
    // call.
    rig = std::make_unique<Rig>();
    for (const Layer& layer : Content::Get<Controller>(fmt::format("animations/controllers/{}.json", name)).layers) {
        std::vector<BoundState> states;
        for (const State& state : layer.states)
            states.push_back(rig->Bind(state, GetObject()));
        rig->layers.emplace_back(layer, std::move(states));
    }
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (Parameter* parameter = rig->Find(name))
        parameter->value = value;
}

void Animator::SetTrigger(std::string_view name)
{
    if (Parameter* parameter = rig->Find(name))
        parameter->triggered = true;
}

float Animator::GetFloat(std::string_view name) const
{
    const Parameter* parameter = rig->Find(name);
    return parameter ? parameter->value : 0;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    rig->layers.at(layer).weight.value = Clamp01(weight);
}

StateInfo Animator::CurrentState(int layer) const
{
    return rig->layers.at(layer).Info();
}

void Animator::Advance(float seconds)
{
    // The first Advance jumps straight to the values set. Later ones cover a share that depends on
    // the time passed, about 0.23 for 1/60 s, so the pace hardly varies with the frame rate.
    const float easing = std::exchange(rig->posed, true) ? 1 - std::exp(-easingRate * seconds) : 1;
    for (auto& [name, parameter] : rig->parameters)
        parameter.eased = Mix(parameter.eased, parameter.value, easing);
    for (Joint& joint : rig->joints) {
        joint.move = {};
        joint.turn = {};
    }

    std::vector<const std::string*> events;
    for (LayerPlayer& layer : rig->layers) {
        layer.weight.eased = Mix(layer.weight.eased, layer.weight.value, easing);
        layer.Advance(seconds, events);
        layer.Apply(rig->joints);
    }
    for (auto& [name, parameter] : rig->parameters)
        parameter.triggered = false;

    // Objects may be gone since the binding; their joints are passed over.
    for (const Joint& joint : rig->joints)
        if (joint.object) {
            joint.object->SetLocalPosition(joint.restPosition + joint.move);
            joint.object->SetLocalRotation(joint.restRotation * joint.turn);
        }
    onPosed.Raise();
    for (const auto& constraint : constraints)
        if (constraint && constraint->IsEnabled())
            constraint->Apply();
    for (const std::string* name : events)
        onEvent.Raise(*name);
}

void Animator::OnCreated()
{
    Frame::Instance().onAnimation.Connect(*this, [this] {
        if (IsActiveAndEnabled())
            Advance(Time::Delta());
    });
}

}  // namespace varnock::animation
