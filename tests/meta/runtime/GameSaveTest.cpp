#include "meta/runtime/GameSave.h"

#include "support/GameTest.h"

namespace varnock::meta {

namespace {

class GameSaveFile : public EngineTest {
protected:
    static std::string OnDisk()
    {
        return json::Document::Parse(Files::Instance().Read("game_data.json").value_or("null")).Text();
    }
};

}  // namespace

TEST_F(GameSaveFile, KeysKeepTheirPlaceInTheirOwnTableAndHideThePreference)
{
    platform::Preferences::SetInt("a", 9);
    EXPECT_EQ(GameSave::GetInt("a"), 9);
    GameSave::SetInt("a", 1);
    GameSave::SetBool("b", true);
    GameSave::SetString("a", "text");
    GameSave::SetInt("a", -1);
    QuitAndRelaunch();

    EXPECT_EQ(
        OnDisk(),
        R"({"intData":{"keys":["a","b"],"values":[-1,1]},"floatData":{"keys":[],"values":[]},"stringData":{"keys":["a"],"values":["text"]}})");
    EXPECT_FALSE(GameSave::GetBool("a"));
}

TEST_F(GameSaveFile, AChangeAfterAQuietSpellIsWrittenAtOnceAndTheNextWaitsItsTurn)
{
    GameSave::Instance();
    Pass(11);
    GameSave::SetInt("points", 1);
    Pass(3);
    GameSave::SetInt("points", 2);
    Pass(6);
    EXPECT_THAT(OnDisk(), testing::HasSubstr("[1]"));
    Pass(2);
    EXPECT_THAT(OnDisk(), testing::HasSubstr("[2]"));
}

TEST_F(GameSaveFile, ADamagedFileIsSetAsideForTheLastGoodCopy)
{
    GameSave::SetInt("points", 5);
    GameSave::Save();
    GameSave::Save();
    Files::Instance().Replace("game_data.json", R"({"intData":{"keys":["points"],"values":[]}})");
    KillAndRelaunch();

    EXPECT_EQ(GameSave::GetInt("points"), 5);
    EXPECT_TRUE(TakeError("game_data.json"));
    EXPECT_TRUE(Files::Instance().Read("game_data.json.damaged"));
}

}  // namespace varnock::meta
