#include "drive/Sight.h"
#include "support/PlayTest.h"

namespace varnock::menus {
namespace {

struct UnlockPage : PlayTest {};

TEST_F(UnlockPage, WhileItFillsTheRewardIsANamelessSilhouette)
{
    Play({"include steps/at-mission-1", "seed weapon_data.weaponUnlockStep 60", "include steps/at-result",
          "skip-to WeaponUnlockPage", "expect-text 80%"});
    const auto isNumber = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789%") == std::string::npos;
    };
    // The percentage and the currency bar, and no heading or name.
    const std::vector<std::string> texts = drive::VisibleTexts();
    EXPECT_TRUE(std::ranges::all_of(texts, isNumber)) << testing::PrintToString(texts);
}

}  // namespace
}  // namespace varnock::menus
