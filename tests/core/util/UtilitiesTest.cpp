#include "core/util/EventActions.h"
#include "core/util/ListExtension.h"
#include "support/GameTest.h"

namespace varnock::core {

using Utilities = EngineTest;

TEST_F(Utilities, SelectRandomNeverRepeatsAndReachesEveryItem)
{
    EXPECT_THAT(ListExtension::SelectRandom<int>({1, 2, 2, 3, 1}, 5), testing::UnorderedElementsAre(1, 2, 3));
    EXPECT_TRUE(ListExtension::SelectRandom<int>({1, 2}, -1).empty());
    std::set<int> seen;
    for (int i = 0; i < 30; ++i)
        seen.insert(ListExtension::SelectRandom<int>({1, 2}, 1).at(0));
    EXPECT_EQ(seen.size(), 2u);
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
