/*
 * Tests small helpers for random choice, pooling, repeated timing and triggering actions, mostly
 * by counting what comes back.
 */
#include "core/util/EventActions.h"
#include "core/util/ListExtension.h"
#include "core/util/ObjectPool.h"
#include "core/util/Timers.h"
#include "support/GameTest.h"

namespace varnock::core {

using Utilities = EngineTest;

TEST_F(Utilities, SelectRandomNeverRepeatsAndReachesEveryItem)
{
    // Five are asked for, but the list holds three different values, so equal entries count as one
    // and the result is shorter.
    EXPECT_THAT(ListExtension::SelectRandom<int>({1, 2, 2, 3, 1}, 5), testing::UnorderedElementsAre(1, 2, 3));
    EXPECT_TRUE(ListExtension::SelectRandom<int>({1, 2}, -1).empty());
    std::set<int> seen;
    for (int i = 0; i < 30; ++i)
        seen.insert(ListExtension::SelectRandom<int>({1, 2}, 1).at(0));
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Utilities, APoolGivesBackTheOldestBeforeItMakesANewOne)
{
    ObjectPool<int> pool([] { return 0; });
    pool.Return(1);
    pool.Return(2);
    // Braces evaluate the calls from left to right, so the array records the order: 1 and 2 as
    // returned, then 0 from the factory.
    EXPECT_EQ((std::array{pool.Get(), pool.Get(), pool.Get()}), (std::array{1, 2, 0}));
}

TEST_F(Utilities, ARepeaterFiresAtOnceAndThenOnGameTime)
{
    Repeater repeater;
    int fired = 0;
    Time::SetScale(0.5f);
    for (int frame = 0; frame < 300; ++frame, Step())
        fired += repeater.Set(1);
    // Firings at 0, 1 and 2 seconds of game time make 3; at half speed the 300 frames stop short
    // of the next.
    EXPECT_EQ(fired, 3);
}

TEST_F(Utilities, AProxyTriggersTheActionBesideIt)
{
    int calls = 0;
    Object& object = Scenes::Persistent().Spawn("actions", [&](Object& root) {
        root.Add<ExecuteActionProxy>();
        root.Add<InvokeEditorEventAction>().onInvoked.Connect(*this, [&] { ++calls; });
    });
    object.Get<ExecuteActionProxy>()->Execute();
    EXPECT_EQ(calls, 1);
}

}  // namespace varnock::core
