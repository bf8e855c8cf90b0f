/*
 * Reads the chapter track of a screen as a string, first on the menu and then on the result panel
 * after a level has been won, where it has to stand one level further.
 */
#include "menus/map/ChapterProgressPanel.h"

#include "combat/flow/ChapterManager.h"
#include "core/ui/PanelManager.h"
#include "core/ui/SmallViews.h"
#include "economy/result/ResultPanel.h"
#include "menus/home/MainMenuPage.h"
#include "support/PlayTest.h"
#include "theme/Theme.h"

namespace varnock::menus {
namespace {

struct ChapterTrack : PlayTest {
    // One letter for each level: done, current (raised) or still to play; anything else is '?'.
    template <class Screen>
    static std::string Track()
    {
        std::string track;
        auto panel = core::PanelManager::Get<Screen>()->GetObject().template GetInChildren<ChapterProgressPanel>();
        for (const auto& item : panel->GetObject().template GetAllInChildren<core::PathItem>()) {
            const Color color = item->pathImage->color;
            // Colour and size have to agree: the current level is raised above 1.2 and the others
            // are not, so an item with the right colour but the wrong height gives '?'.
            const bool raised = item->pathImage->GetObject().LocalScale().y > 1.2f;
            track += color == theme::color::Confirm && !raised ? 'd'
                     : color == theme::color::Action && raised ? 'C'
                     : color == theme::color::Edge && !raised  ? '.'
                                                               : '?';
        }
        return track;
    }
};

TEST_F(ChapterTrack, TheMenuShowsTheNextLevelAndAWinMovesItOn)
{
    Play({"seed player_data.currentLevelIndex 3", "until MainMenuPage", "wait 5"});
    EXPECT_EQ(Track<MainMenuPage>(), "dddC........");

    Play({"tap MainMenuPage/playButton", "until AimButtonView"});
    // Ends the level without playing it out. Level index 3 becomes 4, so the fifth of twelve items
    // is now the current one.
    combat::ChapterManager::Instance().LevelCompleted();
    Play({"skip-to ResultPanel", "until ResultPanel/continueButton"});
    EXPECT_EQ(Track<economy::ResultPanel>(), "ddddC.......");
    EXPECT_EQ(core::Wallet::Instance().diamond, 0) << "only the last level of a chapter pays gems";
}

}  // namespace
}  // namespace varnock::menus
