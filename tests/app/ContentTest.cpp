/*
 * Reads the game's own sources and content files as text and checks that whatever they name really
 * exists. The first tests pass a regex to Mentions, which returns the string literals in its first
 * group; each literal is then looked up as a text, symbol, sound, effect, file or picture. A
 * second kind of test rebuilds the keys that no single literal shows, from lists, enums and JSON
 * members. The last tests read the text tables themselves and compare the languages with each
 * other. The patterns mirror how calls are written, so a helper with a new name or argument order
 * needs its pattern changed too.
 */
#include "engine/base/Content.h"
#include "combat/campaign/LevelConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/BuildInfo.h"
#include "engine/base/JsonTree.h"
#include "engine/render/Sprites.h"
#include "engine/text/Translations.h"
#include "engine/ui/Ui.h"
#include "modes/tournament/TournamentConfig.h"
#include "support/EngineTest.h"

#include <functional>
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
        // Group 1 has to be the name itself, which is why callers write their other groups as
        // (?:...).
        const std::regex mention(pattern);
        std::set<std::string> keys;
        // The walk also yields folders; the extension test keeps ReadFile away from them. Each
        // line is searched by itself, so a call is found only if everything the pattern covers
        // stands on one line. The search for a quote merely saves regex work, since each pattern
        // passed in contains one.
        for (const Path& file : std::filesystem::recursive_directory_iterator(Path(build::ContentDir) / "../src"))
            for (const std::string& line : Split(file.has_extension() ? *ReadFile(file) : "", '\n'))
                if (line.find('"') != line.npos && !Trim(line).starts_with("//"))
                    for (std::sregex_iterator each(line.begin(), line.end(), mention), end; each != end; ++each)
                        keys.insert((*each)[1]);
        // With an empty set the callers' loops would check nothing and still pass.
        EXPECT_FALSE(keys.empty());
        return keys;
    }
};

// A key that is missing logs an error, which fails the test.
TEST_F(NamedContent, EveryTextThatTheCodeNamesExists)
{
    // Each of these pieces describes what stands before the key, up to its opening quote.
    const std::string takesKey = R"((?:Translate|SetKey)\()";
    // The first argument may hold no comma, quote or bracket: theme::Label(row, "boss") yields
    // boss, while theme::Label(Make(row), "boss") is passed over.
    const std::string takesItSecond =
        R"(theme::(?:Hero|Title|Heading|Label|Sentence|Caption|Popup|Page|Section|Tag)\([^,"()]+, )";
    const std::string takesItThird = R"((?:theme::(?:(?:Small|Video|Quiet|Link)?Button|TextField)|)"
                                     R"((?:RewardedButton|StatPanelItem)::Create)\([^,"()]+, "\w+", )";
    const std::string takesItAfterAPicture = R"(theme::(?:Benefit|StatLine)\([^,"()]+, "[\w/:-]+", )";
    const std::string takesItFourth =
        R"((?:(?:StatBar|UpgradeItem|NavBarItem)::Create|theme::ShortcutButton)\([^,"()]+, "\w+", "[\w/:-]+", )";
    // The greedy .* runs to the last fitting literal of the line, so earlier arguments of Show may
    // be anything.
    const std::string takesItLast = R"((?:Add(?:Sensitivity|Switch)\("\w+", |RewardReveal::Show\(.*, ))";
    // The closing [,)] demands that the literal be the whole argument, so "time_" + unit is not
    // mistaken for the key time_. The delimiter re is needed because the pattern itself contains
    // )" and would end a plain raw string.
    const std::set<std::string> keys =
        Mentions(fmt::format(R"re((?:{}|{}|{}|{}|{}|{})"(\w+)"[,)])re", takesKey, takesItSecond, takesItThird,
                             takesItAfterAPicture, takesItFourth, takesItLast));
    // Mentions is content with one match from one alternative; these known keys show that more of
    // them still work.
    EXPECT_TRUE(keys.contains("stat_magazine") && keys.contains("settings_music") && keys.contains("vip_reward") &&
                keys.contains("tab_bounty") && keys.contains("no_ads_banners"));
    for (const std::string& key : keys)
        Translate(key);
}

// A symbol is a glyph of the icon font, named without the "symbol:" that a picture of it has.
TEST_F(NamedContent, EverySymbolThatTheCodeNamesExists)
{
    // The character before the name must not be a word character: theme::Symbol( counts,
    // SetSymbol( does not.
    const std::string first = R"((?:^|[^\w])(?:Symbol|StatLine)\([^,"()]+, )";
    // Here one more quoted argument comes before the symbol. In AddSwitch("a", "b", "c") the test
    // above takes b as a text key and this one takes c as the symbol.
    const std::string second =
        R"((?:SymbolButton\([^,"()]+|(?:StatBar|UpgradeItem|NavBarItem)::Create\([^,"()]+|AddSwitch\("\w+"), "\w+", )";
    const std::set<std::string> symbols = Mentions(fmt::format(R"re((?:{}|{})"(\w+)"[,)])re", first, second));
    EXPECT_TRUE(symbols.contains("schedule") && symbols.contains("arrow_back") && symbols.contains("view_week") &&
                symbols.contains("volume_up"));
    for (const std::string& symbol : symbols)
        render::Sprites::Instance().Find("symbol:" + symbol);
}

TEST_F(NamedContent, EverySoundAndEffectThatTheCodeNamesExists)
{
    // Played at once, handed on, or kept for later: a button's click, a prop's bang, the menu's music.
    const std::string played = R"((?:(?:PlaySoundEffect|PlayMusic|StopSound|LoadClips)\(|PopUp\([^"]+, ))";
    // Nothing anchors the start, so a variable whose name merely ends in Music or soundKey counts
    // as well. These assignments are why the pattern below also accepts a semicolon after the
    // literal.
    const std::string kept = R"((?:\.sound|[sS]oundKey|[sS]hotSound|Music) = )";
    const std::set<std::string> sounds = Mentions(fmt::format(R"re((?:{}|{})"(\w+)"[,;)])re", played, kept));
    EXPECT_TRUE(sounds.contains("ui_click") && sounds.contains("menu_music") && sounds.contains("mc_teamup_timer"));
    for (const std::string& key : sounds)
        EXPECT_TRUE(Content::Exists("sounds/" + key + ".json")) << key;
    for (const std::string& key : Mentions(R"re((?:PlayOnce|ShowImpact)\("(\w+)"[,)])re"))
        EXPECT_TRUE(Content::Exists("effects/" + key + ".json")) << key;
}

TEST_F(NamedContent, EveryFileAndFolderThatTheCodeNamesExists)
{
    // Matches a call of any Content function, with or without template arguments, whose first
    // argument is a complete .json path.
    for (const std::string& path : Mentions(R"re(Content::\w+(?:<[^>]*>)?\("([\w/.-]+\.json)"[,)])re"))
        EXPECT_TRUE(Content::Exists(path)) << path;
    for (const std::string& folder : Mentions(R"re(Content::List\("([\w/-]+)"[,)])re"))
        EXPECT_TRUE(std::filesystem::is_directory(Path(build::ContentDir) / folder)) << folder;
}

TEST_F(NamedContent, EveryPictureThatTheCodeNamesExists)
{
    // The folders of art supply the other prefixes, so a new folder there is covered without a
    // change here.
    std::vector<std::string> prefixes{"symbol:", "model:"};
    for (const Path& folder : std::filesystem::directory_iterator(Path(build::ContentDir) / "art"))
        prefixes.push_back(folder.filename().string() + "/");
    // A literal that is only the start of a name is left out: "icons/gun_" does not end in a
    // letter or digit, and "icons/gun" + suffix is followed by a plus. Names that turn out to be
    // content files or models are no pictures and are not looked up as such.
    for (const std::string& name :
         Mentions(fmt::format(R"re("((?:{})[\w/-]*[a-z0-9])"(?! \+))re", fmt::join(prefixes, "|"))))
        if (!Content::Exists(name + ".json") && !Content::Exists("models/" + name + ".json"))
            render::Sprites::Instance().Find(name);
}

// Keys that the code puts together or takes from a list or a content file, which the test above cannot see.
TEST_F(NamedContent, EveryTextThatTheCodeBuildsExists)
{
    std::set<std::string> keys;
    // A list of literals in a file that hands an element of that list to SetKey or Translate.
    const std::regex list(R"re(constexpr std::array (\w+)\{([^}]*)\})re"), literal(R"re("(\w+)")re");
    // Unlike Mentions this searches the whole file at once, since a list may span lines and is
    // used elsewhere in the file.
    for (const Path& file : std::filesystem::recursive_directory_iterator(Path(build::ContentDir) / "../src")) {
        const std::string code = file.has_extension() ? *ReadFile(file) : "";
        for (std::sregex_iterator each(code.begin(), code.end(), list), end; each != end; ++each) {
            // Built anew for each list from its name: for a list called reasons it finds
            // SetKey(reasons.at( or Translate(reasons[.
            const std::regex use(fmt::format(R"re((?:SetKey|Translate)\({}(?:\.at\(|\[))re", (*each)[1].str()));
            // The iterator below points into this string, so it must be a named copy that outlives
            // the loop.
            const std::string items = (*each)[2];
            if (std::regex_search(code, use))
                for (std::sregex_iterator item(items.begin(), items.end(), literal); item != end; ++item)
                    keys.insert((*item)[1]);
        }
    }
    EXPECT_TRUE(keys.contains("fail_dead"));
    // For day this gives time_day, time_days and days_short.
    for (const char* unit : {"day", "hour", "minute", "second"})
        keys.insert({fmt::format("time_{}", unit), fmt::format("time_{}s", unit), fmt::format("{}s_short", unit)});
    for (int line = 1; line <= 3; ++line)
        keys.insert(fmt::format("mc_start_panel_info_{}", line));
    for (const Path& file : std::filesystem::directory_iterator(Path(build::ContentDir) / "tables/perks"))
        keys.insert({file.stem().string(), file.stem().string() + "_description"});
    for (const modes::BaseDefenseDivision& division : modes::divisions)
        keys.insert(division.nameKey);
    // A new enumerator needs a text at once: Snow would ask for environment_snow.
    for (const char* environment : EnumNames(combat::EnvironmentEffect{}))
        keys.insert("environment_" + ToLower(environment));
    // Content names texts by these members; a "key" with a slash names a file instead, and a "name" is a text only
    // for the store's packs.
    bool inStore = false;
    // Calls itself for nested nodes, hence the std::function. It sees inStore by reference, so
    // that must be set for a file before its walk begins.
    const std::function<void(const json::Json&)> walk = [&](const json::Json& node) {
        if (node.is_object())
            for (const auto& [name, value] : node.items())
                if (value.is_string() && (name == "title" || name == "descriptionFormat" || name == "leagueKey" ||
                                          (name == "name" && inStore) ||
                                          (name == "key" && value.get<std::string>().find('/') == std::string::npos))) {
                    keys.insert(value.get<std::string>());
                    // Each league also needs a text for winning it: mc_league_elite asks for
                    // mc_win_elite.
                    if (name == "leagueKey")
                        keys.insert(Replace(value.get<std::string>(), "mc_league_", "mc_win_"));
                }
        if (node.is_structured())
            for (const json::Json& child : node)
                walk(child);
    };
    for (const Path& file : std::filesystem::recursive_directory_iterator(Path(build::ContentDir)))
        if (file.extension() == ".json" && file.parent_path().filename() != "text") {
            inStore = file.parent_path().filename() == "store";
            // The last argument lets content files contain comments; malformed JSON throws and so
            // fails the test.
            walk(json::Json::parse(*ReadFile(file), nullptr, true, true));
        }
    EXPECT_TRUE(keys.contains("chapter_harbour") && keys.contains("mc_win_elite") && keys.contains("coins_stash"));
    for (const std::string& key : keys)
        EXPECT_TRUE(Translations::Instance().Has(key)) << key;
}

// A translation that reads as the English one was most likely forgotten. These are the same on purpose: names, and
// words that the language has taken over.
TEST_F(NamedContent, EveryTranslationIsInItsOwnLanguage)
{
    const std::map<std::string, std::set<std::string>> sameAsEnglish{
        {"English", {"de", "es", "ru"}},
        {"German", {"de", "es", "ru"}},
        {"Spanish", {"de", "es", "ru"}},
        {"mc_event_name", {"de", "es", "ru"}},
        {"vip", {"de", "es", "ru"}},
        {"division_general", {"de", "es"}},
        {"diorama_title", {"de", "es"}},
        {"metro_title", {"de", "es"}},
        {"diorama_asia", {"es"}},
        {"boss", {"de"}},
        {"mission", {"de"}},
        {"reward_mission", {"de"}},
        {"tab_mission", {"de"}},
        {"skins_download", {"de"}},
        {"settings_vibration", {"de"}},
        {"bonus", {"de"}},
        {"message_title", {"de"}},
    };
    // Two Latin letters in a row make a word, so a text like "{0}/{1}" may be equal everywhere.
    // The second pattern works on UTF-8 bytes: D0 90 to D0 BF and D1 80 to D1 8F are the letters А
    // to я.
    const std::regex word("[A-Za-z]{2,}"), cyrillic("\xD0[\x90-\xBF]|\xD1[\x80-\x8F]");
    for (const Path& file : std::filesystem::directory_iterator(Path(build::ContentDir) / "text")) {
        const json::Json texts = json::Json::parse(*ReadFile(file));
        for (const auto& [key, entry] : texts.items()) {
            // A missing English text becomes empty, holds no word and passes here; the next test
            // reports it.
            const std::string english = entry.value("en", "");
            const auto same = sameAsEnglish.find(key);
            const auto meant = [&](const char* language) {
                return same != sameAsEnglish.end() && same->second.contains(language);
            };
            for (const char* language : {"de", "es", "ru"})
                if (entry.value(language, "") == english && std::regex_search(english, word))
                    EXPECT_TRUE(meant(language)) << key << " in " << language << " is the English text";
            // Catches Latin text that differs from the English one too, such as German in the
            // wrong column. A single Russian letter is enough, so a brand name within a sentence
            // does no harm.
            const std::string russian = entry.value("ru", "");
            if (std::regex_search(russian, word) && !std::regex_search(russian, cyrillic))
                EXPECT_TRUE(meant("ru")) << key << " in ru has no Russian letter";
        }
    }
    // The list holds only what is still the same.
    for (const auto& [key, languages] : sameAsEnglish)
        for (const std::string& language : languages) {
            // Translate answers in the language set last, so the English text is fetched and kept
            // before switching.
            Translations::Instance().SetLanguage("en");
            const std::string english = Translate(key);
            Translations::Instance().SetLanguage(language);
            EXPECT_EQ(Translate(key), english) << key << " in " << language;
        }
}

TEST_F(NamedContent, EveryTextHasAllLanguagesWithTheSameNumberedPlaces)
{
    // Only the brace and first digit are taken, so {0} and {0:N0} count as the same place. Being a
    // set, it lets a translation reorder or repeat places, but not drop or add one.
    const auto places = [](const std::string& text) {
        // Needs a name, because the token iterator keeps a pointer to the regex.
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

// The Russian forms that counts take are read only beside their plural key, and so name it.
TEST_F(NamedContent, EveryCountedFormBelongsToAPluralKey)
{
    for (const Path& file : std::filesystem::directory_iterator(Path(build::ContentDir) / "text")) {
        const json::Json table = json::Json::parse(*ReadFile(file));
        // Both suffixes are four characters long: coins_few and coins_one each lead back to coins.
        for (const auto& [key, entry] : table.items())
            if (key.ends_with("_few") || key.ends_with("_one"))
                EXPECT_TRUE(Translations::Instance().Has(key.substr(0, key.size() - 4))) << key;
    }
}

}  // namespace
}  // namespace varnock
