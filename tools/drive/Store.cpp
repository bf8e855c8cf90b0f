/*
 * Reads, seeds and compares stored values for journeys. ReadStored asks the preferences of a
 * running game and otherwise the files in the data folder, then follows the path with Member.
 * SeedStored goes the other way: it reads the whole store from disk, changes one place in it and
 * writes it all back through SeedFile, which refuses while the game runs. Records are kept in the
 * store as JSON text inside a string, so AsRecord unpacks them on the way in and SeedStored packs
 * them again.
 */
#include "drive/Store.h"

#include "engine/base/JsonTree.h"
#include "engine/base/Lists.h"
#include "platform/Preferences.h"

#include <fstream>

namespace varnock::drive {

namespace {

using json::Json;
using platform::Preferences;

constexpr auto StoreFile = "preferences.json";

// A file of the data folder as the game reads it: its previous version when it is missing or damaged.
std::optional<json::Document> ReadSave(const Driver& driver, const Path& path, bool isObject)
{
    for (const Path& candidate : {path, Path(path.string() + ".bak")}) {
        const auto text = ReadFile(driver.options.dataDir / candidate);
        if (!text)
            continue;
        try {
            auto document = json::Document::Parse(*text);
            // Where an object is required, JSON that parses but is something else, such as a list,
            // counts as damaged too, and the next candidate is tried.
            if (!isObject || document.Raw().is_object())
                return document;
        } catch (const json::Error&) {
        }
    }
    return std::nullopt;
}

// An empty object when neither version can be read, so that seeding can start from nothing.
Json ReadDisk(const Driver& driver)
{
    const auto store = ReadSave(driver, StoreFile, true);
    return store ? store->Raw() : Json::object();
}

Json ReadKey(const Driver& driver, const std::string& key)
{
    if (!driver.IsRunning())
        return ReadDisk(driver).value(key, Json());
    // A key of another type gives the fallback, so two different fallbacks tell the type.
    if (Preferences::GetInt(key, 0) == Preferences::GetInt(key, 1))
        return Preferences::GetInt(key);
    if (Preferences::GetFloat(key, 0) == Preferences::GetFloat(key, 1))
        return json::Document::Of(Preferences::GetFloat(key)).Raw();
    // A missing key gives back both fallbacks in the two tests above, just as a string does;
    // HasKey tells them apart, and a missing one becomes null.
    return Preferences::HasKey(key) ? Json(Preferences::GetString(key)) : Json();
}

// A string that is not JSON stays a string, as ParseValue returns it unchanged.
Json AsRecord(const Json& stored)
{
    return stored.is_string() ? ParseValue(stored.get<std::string>()).Raw() : stored;
}

// A number is an index only if the parent is already a list; elsewhere it is a member's name. A
// missing member is added as null, which lets SeedStored build a path that is not there yet.
Json& Member(Json& parent, const std::string& name)
{
    const auto index = ParseInt(name);
    return parent.is_array() && index ? parent[*index] : parent[name];
}

}  // namespace

json::Document ReadStored(const Driver& driver, std::string_view path)
{
    // FILE:MEMBER... reads another file of the data folder as it is on disk, such as the purchases' account.
    if (const auto colon = path.find(':'); colon != std::string_view::npos) {
        const std::string file(path.substr(0, colon));
        const auto saved = ReadSave(driver, file, false);
        // A file that exists but is not JSON is read as plain text; one that does not exist gives
        // null.
        const auto text = saved ? std::nullopt : ReadFile(driver.options.dataDir / file);
        Json value = saved ? saved->Raw() : text ? ParseValue(*text).Raw() : Json();
        for (const std::string& step : Split(path.substr(colon + 1), '.'))
            value = value.is_structured() ? Json(Member(value, step)) : Json();
        return json::Document(value);
    }
    // The whole path is tried as a key first, so a key with dots in its name is found. A record
    // asked for by its key alone comes back as its text, not unpacked.
    if (const Json whole = ReadKey(driver, std::string(path)); !whole.is_null())
        return json::Document(whole);
    const auto steps = Split(path, '.');
    Json value = AsRecord(ReadKey(driver, steps.front()));
    // Only a list answers to "size"; in an object it is a member like any other. Members that
    // Member adds go into this copy, not into the store.
    for (std::size_t i = 1; i < steps.size(); ++i)
        value = value.is_array() && steps[i] == "size" ? Json(value.size()) : Json(Member(value, steps[i]));
    return json::Document(value);
}

void SeedStored(const Driver& driver, std::string_view path, const json::Document& value)
{
    const auto steps = Split(path, '.');
    Json store = ReadDisk(driver);
    Json record = AsRecord(store[steps.front()]);
    Json* place = &record;
    for (std::size_t i = 1; i < steps.size(); ++i)
        place = &Member(*place, steps[i]);
    *place = value.Raw();
    // Seeding "a.b" with 1 in an empty store makes the record {"b":1}, which is stored as that
    // text. A plain number or string is stored as it is.
    store[steps.front()] = record.is_structured() ? Json(record.dump()) : record;
    SeedFile(driver, StoreFile, store.dump());
}

void SeedFile(const Driver& driver, const Path& path, std::string_view text)
{
    if (driver.IsRunning())
        throw Failure("the game is running; seed before the first frame, or after quit or kill");
    const Path file = driver.options.dataDir / path;
    std::filesystem::create_directories(file.parent_path());
    // Replaces the file's former contents; a ".bak" beside it stays as it was.
    std::ofstream(file) << text;
}

// The text 5 becomes a number and sword a string; to get the string 5, the text must carry its own
// quotes.
json::Document ParseValue(std::string_view text)
{
    try {
        return json::Document::Parse(text);
    } catch (const json::Error&) {
        return json::Document(Json(text));
    }
}

bool Compare(const json::Document& leftDocument, std::string_view relation, const json::Document& rightDocument)
{
    const Json &left = leftDocument.Raw(), &right = rightDocument.Raw();
    if (relation == "==" || relation == "!=")
        return (left == right) == (relation == "==");
    if (relation == "in")
        return right.is_array() && Contains(right, left);
    // In a list this looks for an equal element, otherwise for a piece of text.
    if (relation == "contains")
        return left.is_array() ? Contains(left, right)
                               : leftDocument.Root().String().find(rightDocument.Root().String()) != std::string::npos;
    if (!Contains(std::array{"<", "<=", ">", ">="}, relation))
        throw Failure("unknown relation \"{}\"", relation);
    // Ordering needs two numbers or two strings. Any other pair is false for all four relations,
    // so null <= null does not hold either.
    const bool comparable = left.is_number() ? right.is_number() : left.is_string() && right.is_string();
    // Equal values satisfy the relations that end in "=". Otherwise 3 > 2 holds because "left is
    // less" and "the relation begins with <" are both false, and so agree.
    return comparable && (left == right ? relation.ends_with('=') : (left < right) == relation.starts_with('<'));
}

}  // namespace varnock::drive
