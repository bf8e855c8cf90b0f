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
    Files::Instance().Replace("game_data.json", R"({"intData":{"keys":["points"],"values":[)");
    KillAndRelaunch();

    EXPECT_EQ(GameSave::GetInt("points"), 5);
    EXPECT_TRUE(TakeError("game_data.json"));
    EXPECT_TRUE(Files::Instance().Read("game_data.json.damaged"));
}

// A key whose value cannot be parsed or is of the wrong kind, or that has no value, costs that key alone, even when the
// previous version holds the same damage: the other keys of every table are kept.
TEST_F(GameSaveFile, AValueThatCannotBeReadCostsOnlyItsKey)
{
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    const std::pair<std::string, std::string> cases[] = {
        {"intData", R"("keys":["points","odd"],"values":[7,1e400])"},
        {"intData", R"("keys":["points","odd"],"values":[7,2147483648])"},
        {"intData", R"("keys":["points","odd"],"values":[7,"five"])"},
        {"intData", R"("keys":["points","odd"],"values":[7,)" + deep + "]"},
        {"intData", R"("keys":["points","odd"],"values":[7])"},
        {"intData", R"("keys":["points",5],"values":[7,1,])"},
        {"intData", R"("keys":["points","points"],"values":[7,8])"},
        {"stringData", R"("keys":["name","odd"],"values":["ada","\ud800"])"},
        {"stringData", R"("keys":["name","odd"],"values":["ada",null])"},
        {"floatData", R"("keys":["share","odd"],"values":[0.5,-1e400])"},
    };
    for (const auto& [table, damaged] : cases) {
        SCOPED_TRACE(damaged);
        std::string text =
            R"({"intData":{"keys":["points"],"values":[7]},"floatData":{"keys":["share"],"values":[0.5]},)"
            R"("stringData":{"keys":["name"],"values":["ada"]},})";
        const std::size_t at = text.find(table) + table.size() + 3;
        text.replace(at, text.find('}', at) - at, damaged);
        Files::Instance().Save("game_data.json", text);
        Files::Instance().Save("game_data.json", text);
        KillAndRelaunch();
        EXPECT_EQ(GameSave::GetInt("points"), 7);
        EXPECT_EQ(GameSave::GetFloat("share"), 0.5f);
        EXPECT_EQ(GameSave::GetString("name"), "ada");
        EXPECT_FALSE(GameSave::HasKey("odd"));
        EXPECT_TRUE(TakeError("game_data.json: "));
        errors.clear();
        EXPECT_FALSE(Files::Instance().Exists("game_data.json.damaged"));
    }
}

// A file read compact is written compact, and one that would pass the size that it is read with is not written at
// all: the error and the message, and the last copy stays, so that what is written can always be read again.
TEST_F(GameSaveFile, WhatIsWrittenCanBeReadAgain)
{
    // 6.9 MB, and 15 MB if every key and value stood on a line of its own.
    std::string keys, values;
    for (int i = 0; i < 300'000; ++i) {
        keys += fmt::format("{}\"key {:06}\"", i == 0 ? "" : ",", i);
        values += fmt::format("{}\"value {}\"", i == 0 ? "" : ",", i);
    }
    Files::Instance().Replace("game_data.json",
                              fmt::format(R"({{"stringData":{{"keys":[{}],"values":[{}]}}}})", keys, values));
    KillAndRelaunch();
    GameSave::SetInt("points", 1);
    GameSave::Save();
    KillAndRelaunch();
    EXPECT_EQ(GameSave::GetInt("points"), 1);
    EXPECT_EQ(GameSave::GetString("key 299999"), "value 299999");
    EXPECT_EQ(Files::Instance().Read("game_data.json")->find('\n'), std::string::npos);

    int told = 0;
    Files::Instance().saveFailed.Connect(*this, [&](const Path&) { ++told; });
    GameSave::SetInt("points", 2);
    GameSave::SetString("padding", std::string(2 << 20, 'x'));
    GameSave::Save();
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(TakeError("Cannot write game_data.json"));
    KillAndRelaunch();
    EXPECT_EQ(GameSave::GetInt("points"), 1);
    EXPECT_FALSE(GameSave::HasKey("padding"));
}

}  // namespace varnock::meta
