/*
 * Checks that the subscription screen opens by itself at launch, and again only when a cooldown
 * has run out since it was closed.
 */
#include "core/ui/PanelManager.h"
#include "meta/subscription/UISubscriptionScreenButton.h"
#include "support/PlayTest.h"

namespace varnock::meta {
namespace {

using SubscriptionEntry = PlayTest;

TEST_F(SubscriptionEntry, OpensAtLaunchAndAgainACooldownAfterEachClosing)
{
    OpenMenu();
    int openings = 0;
    core::PanelManager::MainCanvas()->Spawn("entry", [&](Object& root) {
        auto& screen = UISubscriptionScreen::Create(ui::Rect::Of(root));
        screen.Opened.Connect(*this, [&] { ++openings; });
        auto& button = ui::AddButton(root, "entryButton").Size(100, 100);
        button.GetObject().Add<UISubscriptionScreenButton>(screen, SubscriptionScreenConfig{.cooldown = 10});
    });
    EXPECT_EQ(openings, 1);

    // Twelve seconds exceed the cooldown of 10, but the screen is still open, so they do not
    // count. After closing, 8 seconds are too few and 8 + 4 = 12 are enough.
    driver.Wait(12);
    script.Run("tap UISubscriptionScreen/closeButton");
    driver.Wait(8);
    EXPECT_EQ(openings, 1) << "the cooldown counts from the closing";
    driver.Wait(4);
    EXPECT_EQ(openings, 2);
}

}  // namespace
}  // namespace varnock::meta
