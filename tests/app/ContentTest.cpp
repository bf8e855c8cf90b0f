#include "engine/base/Content.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/BuildInfo.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Ui.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

#include <regex>
#include <set>

namespace varnock {
namespace {

// Journeys reach most screens, but not every branch of them; so the keys are read out of the source.
class NamedContent : public EngineTest {
protected:
    // What the pattern's first group matches, anywhere in the game's code but its comments.
    static std::set<std::string> Mentions(const std::string& pattern)
    {
        const std::regex mention(pattern);
        std::set<std::string> keys;
        for (const Path& file : std::filesystem::recursive_directory_iterator(Path(build::ContentDir) / "../src"))
            for (const std::string& line : Split(file.has_extension() ? *ReadFile(file) : "", '\n'))
                if (line.find('"') != line.npos && !Trim(line).starts_with("//"))
                    for (std::sregex_iterator each(line.begin(), line.end(), mention), end; each != end; ++each)
                        keys.insert((*each)[1]);
        EXPECT_FALSE(keys.empty());
        return keys;
    }
};

// A key that is missing logs an error, which fails the test.
TEST_F(NamedContent, EveryTextThatTheCodeNamesExists)
{
    const std::string takesKey = R"((?:Translate|SetKey)\()";
    const std::string takesItSecond =
        R"(theme::(?:Hero|Title|Heading|Label|Sentence|Caption|Popup|Page|Section|Tag)\([^,"()]+, )";
    const std::string takesItThird = R"(theme::(?:Small|Video|Quiet)?Button\([^,"()]+, "\w+", )";
    for (const std::string& key :
         Mentions(fmt::format(R"re((?:{}|{}|{})"(\w+)"[,)])re", takesKey, takesItSecond, takesItThird)))
        Translate(key);
}

TEST_F(NamedContent, EverySoundAndEffectThatTheCodeNamesExists)
{
    for (const std::string& key : Mentions(R"re((?:PlaySoundEffect|PlayMusic|StopSound|LoadClips)\("(\w+)"[,)])re"))
        EXPECT_TRUE(Content::Exists("sounds/" + key + ".json")) << key;
    for (const std::string& key : Mentions(R"re(PlayOnce\("(\w+)"[,)])re"))
        EXPECT_TRUE(Content::Exists("effects/" + key + ".json")) << key;
}

TEST_F(NamedContent, EveryPictureThatTheCodeNamesExists)
{
    std::vector<std::string> prefixes{"symbol:", "model:"};
    for (const Path& folder : std::filesystem::directory_iterator(Path(build::ContentDir) / "art"))
        prefixes.push_back(folder.filename().string() + "/");
    for (const std::string& name :
         Mentions(fmt::format(R"re("((?:{})[\w/-]*[a-z0-9])"(?! \+))re", fmt::join(prefixes, "|"))))
        if (!Content::Exists(name + ".json") && !Content::Exists("models/" + name + ".json"))
            render::Sprites::Instance().Find(name);
}

TEST_F(NamedContent, EveryTextHasAllLanguagesWithTheSameNumberedPlaces)
{
    const auto places = [](const std::string& text) {
        const std::regex place(R"(\{[0-9])");
        return std::set<std::string>(std::sregex_token_iterator(text.begin(), text.end(), place), {});
    };
    for (const Path& file : std::filesystem::directory_iterator(Path(build::ContentDir) / "text")) {
        const json::Json texts = json::Json::parse(*ReadFile(file));
        for (const auto& [key, entry] : texts.items())
            for (const char* language : {"en", "de", "es", "ru"}) {
                EXPECT_NE(entry.value(language, ""), "") << key << " in " << language;
                EXPECT_EQ(places(entry.value(language, "")), places(entry.value("en", "")))
                    << key << " in " << language;
            }
    }
}

}  // namespace
}  // namespace varnock
