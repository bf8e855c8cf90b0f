#include "core/save/DataManager.h"
#include "core/state/Loadout.h"
#include "drive/Fight.h"
#include "drive/Script.h"
#include "drive/Sight.h"
#include "drive/Store.h"
#include "engine/base/BuildInfo.h"
#include "engine/base/Content.h"
#include "engine/base/JsonTree.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <set>

// Whatever is wrong with one saved record or one remote table, the game reaches the menu and plays a level, and a
// record with one bad member among good ones keeps the good ones. A run tries a seeded sample of the cases; with
// VARNOCK_THOROUGH=1 in the environment it tries them all.
namespace varnock {
namespace {

using json::Json;

constexpr int SampleSize = 6;

struct Damage {
    std::string name;
    std::string text;
    bool isUnreadable = false;  // so that the log must say something
    // For a record with one bad member among good ones: the members that must come through as an undamaged save
    // brings them.
    std::vector<std::string> kept;
};

Json WithLeaves(Json tree, const std::function<Json(const Json&)>& change)
{
    if (!tree.is_structured())
        return change(tree);
    for (Json& member : tree)
        member = WithLeaves(member, change);
    return tree;
}

Json WithNumbers(const Json& tree, int number)
{
    return WithLeaves(tree, [&](const Json& leaf) { return leaf.is_number() ? Json(number) : leaf; });
}

Json WithoutListItems(Json tree)
{
    if (tree.is_array())
        return Json::array();
    if (tree.is_object())
        for (Json& member : tree)
            member = WithoutListItems(member);
    return tree;
}

// One member at a time is spoiled with one of these, and a trailing comma spoils the whole text.
const std::array BadMembers{"2147483648", "1e400", "1.5", "\"1e3\"", "null", "true", "-7"};

// The record with its last whole number spoiled, and the record with a trailing comma. The last, since the others may
// be worked out anew from a first one at its default: a bounty id of 0 starts a new board.
std::vector<Damage> MemberDamagesTo(const std::string& text, std::size_t turn)
{
    const Json tree = Json::parse(text);
    std::vector<std::string> names;
    std::optional<std::string> spoiled;
    for (const auto& [name, value] : tree.items()) {
        names.push_back(name);
        if (value.is_number_integer())
            spoiled = name;
    }
    std::vector<Damage> damages{{"with a trailing comma", text.substr(0, text.size() - 1) + ",}", true, names}};
    if (!spoiled)
        return damages;
    const std::string bad = BadMembers[turn % BadMembers.size()];
    std::string damaged = "{";
    for (const auto& [name, value] : tree.items())
        damaged += fmt::format("{}{}:{}", damaged.size() > 1 ? "," : "", Json(name).dump(),
                               name == *spoiled ? bad : value.dump());
    std::erase(names, *spoiled);
    damages.push_back({fmt::format("with {} as {}", bad, *spoiled), damaged + "}", true, names});
    return damages;
}

std::vector<Damage> DamagesTo(const std::string& text)
{
    const Json tree = Json::parse(text);
    return {
        {"truncated", text.substr(0, text.size() / 2), true},
        {"nested very deep", std::string(50'000, '[') + std::string(50'000, ']'), true},
        {"of the wrong type", "12.5"},
        {"with members of the wrong type", WithLeaves(tree, [](const Json&) { return Json{{"a", 1}}; }).dump()},
        {"empty", ""},
        {"with empty lists", WithoutListItems(tree).dump()},
        {"with huge numbers", WithNumbers(tree, 2'000'000'000).dump()},
        {"with negative numbers", WithNumbers(tree, -7).dump()},
        {"with zeros", WithNumbers(tree, 0).dump()},
    };
}

// A player some forty missions in, who has been everywhere with every feature on.
class Damaged : public ::testing::Test {
protected:
    struct Case {
        std::string target;
        Damage damage;
        std::function<void(drive::Driver&, const std::string& text)> apply;
        // A table that the mission cannot start without: a damaged one may instead bring a message that leads back
        // to the menu.
        bool mayRefuseMission = false;
    };

    Damaged()
    {
        drive::Driver driver(options);
        drive::Script script(driver, {});
        script.Run(R"(seed player_data {"currentLevelIndex":38,"completedLevelCount":38})");
        script.Run("wander 500");
        driver.Quit();
        options = driver.options;
    }

    void Add(const std::string& target, const std::vector<Damage>& damages, const decltype(Case::apply)& apply,
             bool mayRefuseMission = false)
    {
        for (const Damage& damage : damages)
            cases.push_back({target, damage, apply, mayRefuseMission});
    }

    void TryCases()
    {
        ASSERT_GT(cases.size(), SampleSize);
        RandomStream chance;
        const bool isThorough = std::getenv("VARNOCK_THOROUGH");
        for (int i = 0, count = static_cast<int>(cases.size()); i < (isThorough ? count : SampleSize); ++i) {
            const Case& each = cases[isThorough ? i : chance.Range(0, count)];
            try {
                Try(each);
            } catch (const std::exception& failure) {
                ADD_FAILURE() << each.target << ", " << each.damage.name << ": " << failure.what();
            }
        }
    }

    // Each member of each record, as a launch on the veteran's folder saves it when nothing is damaged.
    void Settle(const Json& store)
    {
        const TemporaryFolder copy;
        std::filesystem::copy(veteran.GetPath(), copy.GetPath(), std::filesystem::copy_options::recursive);
        drive::Driver driver(options);
        driver.options.dataDir = copy.GetPath();
        driver.WaitUntil([] { return core::DataManager::Instance().IsInitialised(); });
        core::DataManager::Instance().SaveToPlayerPrefs();
        for (const auto& [key, value] : store.items()) {
            if (!value.is_string() || !value.get<std::string>().starts_with('{'))
                continue;
            const Json record = Json::parse(value.get<std::string>());
            for (const auto& [name, member] : record.items())
                settled[key + "." + name] = drive::ReadStored(driver, key + "." + name);
        }
        driver.Quit();
    }

    TemporaryFolder veteran;
    LaunchOptions options{.dataDir = veteran.GetPath(),
                          .defaultResponse = Path(build::ContentDir) / "../examples/all-features.json",
                          .clock = DateTime::From(2025, 1, 8, 10)};

private:
    void Try(const Case& each) const
    {
        const TemporaryFolder copy;
        std::filesystem::copy(veteran.GetPath(), copy.GetPath(), std::filesystem::copy_options::recursive);
        drive::Driver driver(options);
        driver.options.dataDir = copy.GetPath();
        std::map<std::string, json::Document> others;
        for (const std::string path : {"currency_data.diamond", "player_data.currentLevelIndex", "settings_data"})
            if (!path.starts_with(each.target))
                others[path] = drive::ReadStored(driver, path);

        each.apply(driver, each.damage.text);
        driver.ExpectError("");
        driver.WaitUntil([] { return core::DataManager::Instance().IsInitialised(); });
        core::DataManager::Instance().SaveToPlayerPrefs();
        for (const auto& [path, before] : others)
            if (!drive::Compare(drive::ReadStored(driver, path), "==", before))
                throw drive::Failure("{} has changed", path);
        const bool isReadLater = !each.damage.kept.empty() && !ExpectKept(driver, each);

        drive::Script script(driver, Path(build::ContentDir) / "../tests/journeys");
        if (each.mayRefuseMission) {
            script.Run("skip-to NavigationBarView");
            script.Run("tap NavigationBarView/missionTab");
            script.Run("skip-to MainMenuPage");
            script.Run(drive::IsVisible("MainMenuPage/playHardButton") ? "tap MainMenuPage/playHardButton"
                                                                       : "tap MainMenuPage/playButton");
            driver.WaitUntil([] { return drive::IsVisible("MessagePanel") || drive::IsVisible("GameHudManager"); });
        }
        if (each.mayRefuseMission && drive::IsVisible("MessagePanel")) {
            // Back in the menu, on whichever tab the way back from a mission brings the player to.
            script.Run("tap MessagePanel/retryButton");
            script.Run("until NavigationBarView");
        } else {
            if (!each.mayRefuseMission && drive::ReadStored(driver, "player_data.currentLevelIndex").Text() != "0")
                script.Run("include steps/start-next-level");
            script.Run("until GameHudManager");
            drive::ShootAwhile(driver, 10);
        }
        driver.Quit();

        // Errors are expected here, but not one that ended a flow half way.
        for (const std::string& error : driver.Errors())
            if (std::regex_search(
                    error,
                    std::regex("^(A routine|A listener|A tween|A posted|Building the scene|[^ ]+ on [^ ]+ failed)")))
                throw drive::Failure("{}", error);
        if (each.damage.isUnreadable && driver.Errors().empty())
            throw drive::Failure("nothing was logged");
        if (isReadLater && ReadFile(driver.options.dataDir / (each.target + ".damaged")) != each.damage.text)
            throw drive::Failure("the damaged text was not set aside");
    }

    // The good members come through the save. False for a record that its owner reads later and writes only when it
    // changes, which still holds the damaged text; by the end of the run that text must have been set aside.
    bool ExpectKept(const drive::Driver& driver, const Case& each) const
    {
        if (drive::ReadStored(driver, each.target).Raw() == Json(each.damage.text))
            return false;
        for (const std::string& name : each.damage.kept) {
            const std::string path = each.target + "." + name;
            const auto found = settled.find(path);
            if (found == settled.end())
                throw drive::Failure("{} was not saved without damage", path);
            if (!drive::Compare(drive::ReadStored(driver, path), "==", found->second))
                throw drive::Failure("{} has changed", path);
        }
        return true;
    }

    std::vector<Case> cases;
    std::map<std::string, json::Document> settled;
};

TEST_F(Damaged, SavedRecords)
{
    const Json store = Json::parse(*ReadFile(veteran.GetPath() / "preferences.json"));
    Settle(store);
    std::set<std::string> families;  // of keys that differ only in their numbers
    for (const auto& [key, value] : store.items()) {
        if (!families.insert(std::regex_replace(key, std::regex("_[0-9]+"), "")).second)
            continue;
        const auto write = [store, key](drive::Driver& driver, const Json& damaged) {
            Json changed = store;
            changed[key] = damaged;
            drive::SeedFile(driver, "preferences.json", changed.dump());
        };
        if (value.is_number())
            Add(key, {{"huge", "2000000000"}, {"negative", "-7"}},
                [write](drive::Driver& driver, const std::string& text) { write(driver, Json::parse(text)); });
        else if (const std::string text = value; text.starts_with('{')) {
            Add(key, DamagesTo(text), write);
            Add(key, MemberDamagesTo(text, families.size()), write);
        } else
            Add(key, {{"truncated", text.substr(0, text.size() / 2)}, {"rubbish", "-7_&"}}, write);
    }
    TryCases();
}

TEST_F(Damaged, SavedFiles)
{
    for (const std::string file :
         {"game_data.json", "purchases.json", "notifications.json", "Pelk/Analytics/analytics-database.json"}) {
        const std::string text = ReadFile(veteran.GetPath() / file).value_or("{}");
        Add(file, DamagesTo(text), [file](drive::Driver& driver, const std::string& damaged) {
            std::filesystem::remove(driver.options.dataDir / (file + ".bak"));
            drive::SeedFile(driver, file, damaged);
        });
        // A bad member in the file and in its previous version alike.
        auto members = MemberDamagesTo(text, file.size());
        for (Damage& damage : members)
            damage.kept.clear();
        Add(file, members, [file](drive::Driver& driver, const std::string& damaged) {
            drive::SeedFile(driver, file, damaged);
            drive::SeedFile(driver, file + ".bak", damaged);
        });
        // What is no plain file, or far larger than any real one, is set aside unread and costs no wait.
        Add(file, {{"a pipe", "pipe", true}, {"a sparse gigabyte", "sparse", true}},
            [file](drive::Driver& driver, const std::string& kind) {
                const Path path = driver.options.dataDir / file;
                std::filesystem::remove(path);
                std::filesystem::create_directories(path.parent_path());
                if (kind == "pipe") {
                    mkfifo(path.c_str(), 0600);
                } else {
                    std::ofstream(path).close();
                    std::filesystem::resize_file(path, 1 << 30);
                }
            });
    }
    TryCases();
}

// The tables of the veteran's weapons and agent, laid over the content: the mission starts, or the player hears why it
// cannot.
TEST_F(Damaged, LoadoutTables)
{
    std::vector<std::string> tables;
    {
        const TemporaryFolder copy;
        std::filesystem::copy(veteran.GetPath(), copy.GetPath(), std::filesystem::copy_options::recursive);
        drive::Driver driver(options);
        driver.options.dataDir = copy.GetPath();
        driver.WaitUntil([] { return core::DataManager::Instance().IsInitialised(); });
        const std::vector<std::string> weapons = Content::List("tables/weapons");
        for (const int index : core::Loadout::Instance().carriedWeaponIndexList)
            tables.push_back(weapons.at(index));
        tables.push_back(Content::List("tables/agents").at(core::Loadout::Instance().currentAgentIndex));
        driver.Quit();
    }
    for (const std::string& table : tables)
        Add(
            table, DamagesTo(*ReadFile(Path(build::ContentDir) / table)),
            [table](drive::Driver& driver, const std::string& text) {
                const Path overlay = driver.options.dataDir / "overlay";
                std::filesystem::create_directories((overlay / table).parent_path());
                std::ofstream(overlay / table) << text;
                driver.options.contentOverlay = overlay;
            },
            true);
    TryCases();
}

TEST_F(Damaged, RemoteTables)
{
    const std::set<Path> tables(std::filesystem::directory_iterator(Path(build::ContentDir) / "config"), {});
    for (const Path& table : tables) {
        const std::string key = ToUpper(table.stem().string());
        Add(key, DamagesTo(*ReadFile(table)),
            [key](drive::Driver& driver, const std::string& text) { driver.SetRemote(key, json::Document::Of(text)); });
    }
    Add("the response", DamagesTo(*ReadFile(options.defaultResponse)),
        [](drive::Driver& driver, const std::string& text) {
            drive::SeedFile(driver, "response.json", text);
            driver.options.defaultResponse = driver.options.dataDir / "response.json";
        });
    TryCases();
}

}  // namespace
}  // namespace varnock
