/*
 * Exercises small SDK helpers against a live engine: shared values and events, owner-bound
 * connections, the advertising proxy, timed routine chains, shuffling and object pools. The
 * fixture itself is the owner passed to Connect, so handlers may capture locals of the test. Time
 * moves just when a test calls Step or Pass, which makes the frame numbers and counts below exact.
 */
#include "sdk/utility/Utility.h"

#include "engine/particles/Effect.h"
#include "sdk/PelkPlinthProxy.h"
#include "sdk/utility/DataBank.h"
#include "sdk/utility/PelkPool.h"
#include "sdk/utility/RoutineChain.h"
#include "support/EngineTest.h"

namespace varnock::sdk {
namespace {

using testing::ElementsAre;
using Utilities = EngineTest;

TEST_F(Utilities, DataBankAssetsOfOneNameShareAPreprocessedValue)
{
    // Load announces the starting 4. Through the twin, adding 0 leaves 4 and says nothing, adding
    // -10 gives -6, which the preprocessor lifts to 0, and adding -1 is lifted to 0 again, which
    // is no change. The twin has no preprocessor of its own, so the clamp must come from the
    // shared entry.
    IntScriptableData keys("keys", {.initialisation = 4, .preprocessors = {[](int n) { return std::max(n, 0); }}});
    IntScriptableData twin("keys"), apart("keys", {.useNameAsKey = false});
    std::vector<int> seen;
    twin.OnValueChange().Connect(*this, [&](int value) { seen.push_back(value); });
    keys.Load();
    twin.Add(0);
    twin.Add(-10);
    twin.Add(-1);
    EXPECT_THAT(seen, ElementsAre(4, 0));
    EXPECT_FALSE(apart.TryGetValue());

    // Both events are temporaries, so the connection has to live under the name and not in the
    // object.
    ScriptableEvent<int>("opened").OnInvoked().Connect(*this, [&](int value) { seen.push_back(value); });
    ScriptableEvent<int>("opened", 7).Invoke();
    EXPECT_EQ(seen.back(), 7);
}

TEST_F(Utilities, AMethodIsHeldOnceForEachOwnerUntilItsConnectionEnds)
{
    struct Counter : Owner {
        void Count() { ++calls; }
        int calls = 0;
    } first, second;
    const ScriptableEvent<> event("rang");
    // The repeated first must not be counted twice, and the second owner must not be taken for a
    // repeat of the first.
    for (Counter* counter : {&first, &first, &second})
        event.OnInvoked().ConnectOnce(*counter, &Counter::Count);
    event.Invoke();
    EXPECT_EQ(std::pair(first.calls, second.calls), std::pair(1, 1));

    // Invoking ended the one-time connections, so the same method can be connected again; second
    // stays at 1 because it was not.
    event.OnInvoked().Connect(first, &Counter::Count);
    event.Invoke();
    EXPECT_EQ(std::pair(first.calls, second.calls), std::pair(2, 1));
}

TEST_F(Utilities, AProxyHandlerStaysWithTheEventsThatItWasAddedTo)
{
    PelkPlinthProxy::InjectImplementation(nullptr);
    EXPECT_FALSE(PelkPlinthProxy::Instance().IsRewardedVideoAdAvailable());
    int calls = 0;
    // Adds 10 and not 1, so that a handler carried over to the new events would show in the total.
    PelkPlinthProxy::Events().onInterstitialAdClosedEvent.Connect(*this, [&] { calls += 10; });
    const auto events = std::make_shared<proxy::IEvents>();
    PelkPlinthProxy::InjectEventsImplementation(events);
    PelkPlinthProxy::Events().onInterstitialAdClosedEvent.Connect(*this, [&] { ++calls; });
    events->onInterstitialAdClosedEvent.Raise({});
    EXPECT_EQ(calls, 1);
}

TEST_F(Utilities, AChainTakesAFrameBetweenStepsAndEndsItsBlendExactly)
{
    std::vector<std::pair<std::int64_t, float>> calls;
    const auto note = [&](float value) { calls.emplace_back(Time::Frame(), value); };
    const auto linear = [](float t) { return t; };
    // Frame 0 runs the first step at Start. The zero-length blend reports just its end value, 6,
    // on frame 2. The next blend lasts one and a half frames: 0 on frame 3, 3 / 1.5 = 2 on frame
    // 4, then exactly 3 on frame 5 instead of overshooting to 4.
    const RoutineChain chain = RoutineChain()
                                   .Then([&] { note(-1); })
                                   .Delay(0)
                                   .Interpolate(0.f, 6.f, 0, linear, note)
                                   .Interpolate(0.f, 3.f, 1.5f * FrameSeconds, linear, note)
                                   .InsideThread([] {})
                                   .Start();
    Step(6);
    EXPECT_FALSE(chain.IsCompleted());
    Step();
    EXPECT_TRUE(chain.IsCompleted());
    using testing::Pair;
    EXPECT_THAT(calls, ElementsAre(Pair(0, -1), Pair(2, 6), Pair(3, 0), Pair(4, testing::FloatEq(2)), Pair(5, 3)));
}

TEST_F(Utilities, ShuffleReachesEveryOrder)
{
    std::set<std::string> orders;
    // With even odds, one given order is missed in 100 shuffles with a chance of (5/6)^100, about
    // one in 80 million. The set sorts the orders, hence the alphabetical list.
    for (int i = 0; i < 100; ++i) {
        std::string letters = "abc";
        orders.insert(Shuffle(letters));
    }
    EXPECT_THAT(orders, ElementsAre("abc", "acb", "bac", "bca", "cab", "cba"));
}

TEST_F(Utilities, APoolReusesOnlyWhatCameBackAlive)
{
    const PoolTemplate coin{"coin", [](Object&) {}};
    Object &first = PelkPool::Spawn(coin), &second = PelkPool::Spawn(coin);
    Object& stranger = Scenes::Persistent().AddChild("stranger");
    // Releases first twice and an object that no pool made. Neither may upset the pool: the
    // stranger stays active, and the final spawn must not hand out first a second time.
    for (Object* object : {&first, &first, &stranger, &second})
        PelkPool::Release(object);
    // Destroyed after its release, so the pool has to pass over it at later spawns.
    second.DestroyNow();
    EXPECT_TRUE(stranger.IsActive());
    EXPECT_FALSE(first.IsActive());

    EXPECT_EQ(&PelkPool::Spawn(coin, {1, 2, 3}, {}, stranger), &first);
    EXPECT_TRUE(first.IsActive() && first.IsInside(stranger));
    EXPECT_EQ(first.Position(), Vec3(1, 2, 3));
    EXPECT_NE(&PelkPool::Spawn(coin), &first);
}

TEST_F(Utilities, APooledEffectPlaysAtEachSpawnAndReturnsByItself)
{
    const PoolTemplate dust{"dust", [](Object& root) {
                                root.Add<particles::Effect>("impact_dust");
                                root.Add<PoolableParticle>();
                            }};
    Object* const object = &PelkPool::Spawn(dust);
    for (int round = 0; round < 2; ++round) {
        Step();
        EXPECT_TRUE(object->Get<particles::Effect>()->IsPlaying());
        Pass(5);
        EXPECT_FALSE(object->IsActive());
        // This spawn is also the start of the next round, which checks that a reused effect plays
        // again.
        EXPECT_EQ(&PelkPool::Spawn(dust), object);
    }
}

}  // namespace
}  // namespace varnock::sdk
