/*
 * Checks when components are told of their life and what ends along with them: routines, delayed
 * calls, signals, worker jobs and tweens. A Probe writes its callbacks into the fixture's trace as
 * its object's name and a word, so most tests compare one list that shows both what happened and
 * in what order. Make hands out a probe whose creation is already over and whose notes are
 * cleared. Take returns the notes and empties the list, so a later check sees just what came after
 * it.
 */
#include "engine/tween/Tween.h"
#include "support/EngineTest.h"

namespace varnock {
namespace {

using Trace = std::vector<std::string>;

struct Probe : Component {
    explicit Probe(Trace& trace) : trace(trace) {}

    // Has no end of its own: it runs until it is stopped or its owner goes.
    Routine Count(float interval)
    {
        for (;;) {
            co_await Seconds(interval);
            Note("tick");
        }
    }
    // Stopping takes effect at the next wait and not at the call, so "after stop" is still noted
    // and "after wait" is not.
    Routine StopMyself()
    {
        StopAllRoutines();
        Note("after stop");
        co_await NextFrame();
        Note("after wait");
    }
    Task<int> Slowly(int value)
    {
        co_await Seconds(1);
        if (value < 0)
            throw std::runtime_error("negative");
        co_return value;
    }
    // The note is written after the awaited task has returned, so an exception from Slowly skips
    // it and ends this routine.
    Routine Await(Ref<Probe> other, int value) { Note(std::to_string(co_await other->Slowly(value))); }
    Routine Outlast(Ref<Probe> other)
    {
        co_await other->Count(1);
        Note("went on");
    }

    void Note(std::string what) { trace.push_back(GetObject().name + " " + what); }
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnFirstRun() override { Note("first run"); }
    // Calls a replaceable function, which lets a test give a probe its behaviour after it was
    // made.
    void OnUpdate() override { update(); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }

    Trace& trace;
    std::function<void()> update = [] {};
};

struct Lifetime : EngineTest {
    Probe& Make(std::string name)
    {
        // The step lets the first run pass before the trace is cleared.
        Object& object = Scenes::Active().Spawn(std::move(name), [&](Object& root) { root.Add<Probe>(trace); });
        Step();
        trace.clear();
        return *object.Get<Probe>();
    }
    Trace Take() { return std::exchange(trace, {}); }

    Trace trace;
};

TEST_F(Lifetime, ATemplateIsCreatedWholeAndInactivePartsWait)
{
    Object& root = Scenes::Active().Spawn("root", [&](Object& object) {
        object.Add<Probe>(trace);
        object.Spawn("child", [&](Object& child) { child.Add<Probe>(trace); });
        object.AddChild("hidden").SetActive(false);
        object.Find("hidden")->Add<Probe>(trace);
        // Nothing is told while the template is still being put together, so OnCreated can count
        // on the finished tree.
        EXPECT_TRUE(trace.empty());
    });
    // Children come before their parent, and the whole tree is created before any part of it is
    // enabled. The hidden child is left out until it is switched on.
    EXPECT_EQ(Take(), (Trace{"child created", "root created", "child enabled", "root enabled"}));
    Step();
    EXPECT_EQ(Take(), (Trace{"child first run", "root first run"}));
    root.Find("hidden")->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"hidden created", "hidden enabled"}));
}

TEST_F(Lifetime, ADeadRefThrowsAndTheFrameGoesOn)
{
    Probe &user = Make("user"), &later = Make("later");
    const Ref<Probe> victim = Make("victim");
    // user was made before later and so updates first; its exception must not cost later its turn.
    user.update = [&] { victim->Note("used"); };
    later.update = [&] { later.Note("updated"); };

    victim->GetObject().DestroyNow();
    EXPECT_FALSE(victim);
    Step();
    EXPECT_EQ(Take(), (Trace{"victim disabled", "victim destroyed", "later updated"}));
    EXPECT_TRUE(TakeError("Ref<Probe> was used after its target ended"));
}

TEST_F(Lifetime, EverythingThatAnOwnerStartedEndsWithIt)
{
    Signal<int> signal;
    Probe& probe = Make("p");
    signal.Connect(probe, [&] { trace.push_back("signal"); });
    probe.Start(probe.Count(0.1f));
    probe.After(0.1f, [&] { trace.push_back("delayed"); });
    Workers::Post(probe, [&] { trace.push_back("posted"); });
    tween::Value(probe, 0.f, 1.f, 1, [&](float) { trace.push_back("tween"); });

    probe.GetObject().DestroyNow();
    // Drops the probe's own notes about being disabled and destroyed, so whatever appears now
    // comes from something that outlived it.
    trace.clear();
    signal.Raise(1);
    // Long enough for the delays of 0.1 and for the whole tween.
    Pass(1);
    EXPECT_EQ(trace, Trace{});
}

TEST_F(Lifetime, AComponentMayDestroyItselfInItsOwnUpdate)
{
    Probe& probe = Make("p");
    probe.update = [&] {
        probe.GetObject().DestroyNow();
        // The function that is running belongs to the destroyed probe, so both the probe and its
        // object must stay in memory until the update returns. The second step shows that no
        // further update follows.
        probe.Note("still in memory");
    };
    Step(2);
    EXPECT_EQ(Take(), (Trace{"p disabled", "p destroyed", "p still in memory"}));
}

TEST_F(Lifetime, RoutinesStopAtTheirNextWaitAndWithTheirObject)
{
    Probe& probe = Make("p");
    probe.Start(probe.StopMyself());
    // Started after StopMyself has stopped the probe's routines, or it would be stopped as well.
    const auto counting = probe.Start(probe.Count(0.2f));
    // Twelve frames hold one interval of 0.2 but not two.
    Step(12);
    EXPECT_EQ(Take(), (Trace{"p after stop", "p tick"}));

    probe.GetObject().SetActive(false);
    // Switching the object off ends its routines for good; switching it on again does not resume
    // them.
    probe.GetObject().SetActive(true);
    EXPECT_FALSE(counting.IsRunning());
}

TEST_F(Lifetime, AnAwaitedRoutinePassesOnItsResultItsErrorAndItsOwnersEnd)
{
    Probe &host = Make("host"), &other = Make("other");
    host.Start(host.Await(other, 7));
    host.Start(host.Await(other, -1));
    // Count does not return by itself, so "went on" can come only from the end of its owner.
    host.Start(host.Outlast(other));
    Pass(1);
    EXPECT_EQ(Take(), (Trace{"host 7", "other tick"}));
    EXPECT_TRUE(TakeError("negative"));

    other.GetObject().Destroy();
    Pass(2);
    EXPECT_EQ(Take(), (Trace{"other disabled", "other destroyed", "host went on"}));
}

TEST_F(Lifetime, ASignalMayBeChangedOrDestroyedWhileItIsRaised)
{
    auto signal = std::make_unique<Signal<int>>();
    Connection second;
    signal->ConnectOnce(*this, [&](int depth) {
        trace.push_back("first");
        second.Disconnect();
        signal->Connect(*this, [&](int inner) { trace.push_back("added " + std::to_string(inner)); });
        // The handler is already used up here, so this inner raise does not call it again. It
        // reaches the third handler and the one just added, both with 1.
        signal->Raise(depth + 1);
        signal.reset();
    });
    second = signal->Connect(*this, [&] { trace.push_back("second"); });
    signal->Connect(*this, [&](int depth) { trace.push_back("third " + std::to_string(depth)); });
    signal->Raise(0);
    // "second" was disconnected before its turn, and "third 0" is absent because the signal was
    // gone when the outer raise would have continued.
    EXPECT_EQ(trace, (Trace{"first", "third 1", "added 1"}));
}

TEST_F(Lifetime, ASecondRunStartsAfreshAndOnlyQuittingTellsAnybody)
{
    struct Counter : Service<Counter> {
        SharedVariable<int> value{3};
    };
    // 3 plus the largest int would overflow; the sum stops at the largest value instead.
    Counter::Instance().value.Add(std::numeric_limits<int>::max());
    EXPECT_EQ(Counter::Instance().value, std::numeric_limits<int>::max());
    Make("quit");
    QuitAndRelaunch();
    EXPECT_EQ(Take(), (Trace{"quit disabled", "quit destroyed"}));
    EXPECT_EQ(Counter::Instance().value, 3);

    Make("killed");
    // Unlike quitting, a kill gives components no chance to react, so the trace stays empty.
    KillAndRelaunch();
    EXPECT_EQ(Take(), Trace{});
}

TEST_F(Lifetime, ASceneHasHadItsFirstRunWhenItsLoadCompletes)
{
    const Operation load = Scenes::Load("Menu", [&](Object& root) { root.Add<Probe>(trace); });
    while (!load.IsDone())
        Step();
    EXPECT_EQ(Take(), (Trace{"Menu created", "Menu enabled", "Menu first run"}));

    Scenes::Unload("Menu");
    const Operation missing = Scenes::Load("Nowhere");
    Step(3);
    EXPECT_FALSE(Scenes::Loaded("Menu"));
    EXPECT_TRUE(missing.IsDone() && TakeError("Nowhere"));
}

TEST_F(Lifetime, AWorkerAnswersOnTheMainThreadAndIsStoppedAtTheEnd)
{
    const auto answer = Workers::Run([](std::stop_token) { return Workers::OnMainThread(); });
    const auto failure = Workers::Run([](std::stop_token) { throw std::runtime_error("no"); });
    // Holds even if the worker has already finished, as results are delivered to the main thread
    // during a step.
    EXPECT_FALSE(answer.IsDone());
    Step();
    EXPECT_FALSE(answer.Result());
    EXPECT_THROW(failure.Result(), std::runtime_error);

    Workers::Run([](std::stop_token stop) {
        // Ends on request alone, so the relaunch has to ask for it.
        while (!stop.stop_requested()) {
        }
    });
    KillAndRelaunch();
}

TEST_F(Lifetime, ReparentingCanKeepTheWorldPose)
{
    Object& parent =
        Scenes::Active().AddChild("parent").SetPosition({1, 2, 3}).SetRotation(Euler(0, 90, 0)).SetLocalScale(2);
    Object& child = Scenes::Active().AddChild("child").SetPosition({5, 2, 3});
    child.SetParent(parent, Object::Keep::WorldPose);
    // The child is 4 to the right of the parent. Seen from the parent, which is turned by 90
    // degrees and scaled by 2, that is 2 forward.
    EXPECT_LT(glm::distance(child.LocalPosition(), Vec3(0, 0, 2)), 1e-5f);
    parent.SetRotation({});
    // With the turn undone, the 2 forward are scaled to 4 along z: 3 + 4 = 7.
    EXPECT_LT(glm::distance(child.Position(), Vec3(1, 2, 7)), 1e-5f);
    EXPECT_LT(glm::distance(ToEuler(Euler(20, 250, 40)), Vec3(20, 250, 40)), 1e-3f);
}

}  // namespace
}  // namespace varnock
