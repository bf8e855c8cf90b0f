/*
 * Plays the same scripted session through a fresh Driver, returns the saved files as one string,
 * and compares runs of equal and different seeds.
 */
#include "drive/Script.h"
#include "engine/base/BuildInfo.h"

#include <gtest/gtest.h>

namespace varnock {
namespace {

std::string SaveAfterWandering(std::uint64_t seed)
{
    drive::Driver driver({.defaultResponse = Path(build::ContentDir) / "../examples/all-features.json",
                          .clock = DateTime::From(2025, 1, 8, 10)});
    driver.options.seed = seed;
    drive::Script script(driver, {});
    script.Run(R"(seed player_data {"currentLevelIndex":35,"completedLevelCount":35})");
    script.Run("wander 300 1");
    driver.Quit();
    // Preferences must exist, as value() throws without them; game data may be absent and then
    // counts as empty text.
    return ReadFile(driver.options.dataDir / "preferences.json").value() +
           ReadFile(driver.options.dataDir / "game_data.json").value_or("");
}

TEST(Repeatability, TheSameSeedClockAndScriptGiveTheSameSave)
{
    const std::string save = SaveAfterWandering(5);
    EXPECT_EQ(save, SaveAfterWandering(5));
    EXPECT_NE(save, SaveAfterWandering(6));
}

}  // namespace
}  // namespace varnock
