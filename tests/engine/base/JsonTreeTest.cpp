#include "engine/base/JsonTree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace varnock::json {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> Names(const Json& object)
{
    std::vector<std::string> names;
    for (const auto& [name, value] : object.items())
        names.push_back(name);
    return names;
}

std::string Counted(int members)
{
    std::string text = "{";
    for (int i = members - 1; i >= 0; --i)
        text += fmt::format("{}\"m{}\":{}", i == members - 1 ? "" : ",", i, i);
    return text + "}";
}

// Below a handful of members an object is searched, above it is hashed: both must give the same answers.
TEST(JsonTree, AnObjectKeepsItsOrderAndFindsEveryMember)
{
    for (const int members : {3, 9, 1000}) {
        SCOPED_TRACE(members);
        const std::string text = Counted(members);
        Json object = Document::Parse(text).Raw();
        EXPECT_EQ(object.dump(), text);
        for (int i = 0; i < members; ++i)
            EXPECT_EQ(object.at(fmt::format("m{}", i)), i);
        EXPECT_FALSE(object.contains("m-1"));

        // Erasing closes the gap; the rest keep their order and can still be found, in a copy too.
        object.erase("m1");
        object["new"] = -1;
        object["m0"] = 100;
        const Json copy = object;
        const std::vector<std::string> names = Names(copy);
        EXPECT_EQ(names.size(), std::size_t(members));
        EXPECT_EQ(names.at(members - 3), "m2");
        EXPECT_EQ(names.at(members - 2), "m0");
        EXPECT_EQ(names.back(), "new");
        EXPECT_EQ(copy.count("m1"), 0u);
        EXPECT_EQ(copy.at("m0"), 100);
        EXPECT_EQ(copy.at("m2"), 2);
        EXPECT_EQ(copy, object);
    }
}

TEST(JsonTree, ADuplicateNameKeepsItsFirstPlaceAndItsLastValue)
{
    const Json object = Document::Parse(R"({"a": 1, "b": 2, "a": 3})").Raw();
    EXPECT_EQ(object.dump(), R"({"a":3,"b":2})");
}

// The object that the game used before is the measure: any run of changes must leave both with the same members, in
// the same order, and let each find the same ones, in the object itself and in copies and moves of it.
TEST(JsonTree, ChangesLeaveTheSameMembersAsTheOrderedObjectOfBefore)
{
    std::mt19937 random(20);
    const auto name = [&] { return fmt::format("member number {}", random() % 40); };  // long enough for the heap
    Json ours = Json::object();
    nlohmann::ordered_json theirs = nlohmann::ordered_json::object();
    const auto same = [&](const Json& object, int step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(object.dump(), theirs.dump());
        for (int i = 0; i < 40; ++i) {
            const std::string wanted = fmt::format("member number {}", i);
            EXPECT_EQ(object.contains(wanted), theirs.contains(wanted));
        }
    };
    for (int step = 0; step < 3000; ++step) {
        const std::string key = name();
        switch (random() % 8) {
        case 0:
        case 1:
        case 2:
            ours[key] = step;
            theirs[key] = step;
            break;
        case 3:
            ours[key] = {{"inner", key}, {"step", step}};
            theirs[key] = {{"inner", key}, {"step", step}};
            break;
        case 4: EXPECT_EQ(ours.erase(key), theirs.erase(key)); break;
        case 5: {
            // A range that may be empty, from a place that may be the end.
            const std::size_t from = random() % (ours.size() + 1), count = random() % 3 % (ours.size() - from + 1);
            const auto ourFirst = std::next(ours.begin(), from);
            const auto theirFirst = std::next(theirs.begin(), from);
            ours.erase(ourFirst, std::next(ourFirst, count));
            theirs.erase(theirFirst, std::next(theirFirst, count));
            break;
        }
        case 6: {
            // The members themselves, copied, moved and assigned over others, as a tree's copy does.
            auto& members = ours.get_ref<Json::object_t&>();
            Json::object_t copy = members;
            members = Json::object_t{{"stale", 1}};
            Json::object_t moved = std::move(copy);
            copy = moved;
            members = std::move(moved);
            same(Json(std::move(copy)), step);
            break;
        }
        case 7:
            if (ours.contains(key) && ours[key].is_object())
                ours[key]["inner"] = theirs[key]["inner"] = "changed";
            break;
        }
        same(ours, step);
    }
}

TEST(JsonTree, ADuplicateNameKeepsItsFirstPlaceAndItsLastValueAsBefore)
{
    for (const int members : {3, 30}) {
        std::string text = "{";
        for (int i = 0; i < members; ++i)
            text += fmt::format("\"m{}\": {}, \"m{}\": {}, ", i % 5, i, i, i);
        text += "\"m0\": {\"a\": 1, \"a\": [2]}}";
        EXPECT_EQ(Document::Parse(text).Raw().dump(), nlohmann::ordered_json::parse(text).dump()) << members;
    }
}

// A hundred thousand members took forty seconds when each new name was looked for among all the others; the bound
// leaves room for the sanitizers.
TEST(JsonTree, ReadingAndWritingTakeTimeInProportionToTheSize)
{
    const std::string text = Counted(100'000);
    const auto start = Clock::now();
    const Document document = Document::Parse(text);
    EXPECT_EQ(document.Root().Find("m54321")->Integer(0, INT_MAX), 54321);
    EXPECT_EQ(document.Text(), text);
    Json built = Json::object();
    for (const auto& [name, value] : document.Raw().items())
        built[name] = value;
    EXPECT_EQ(built, document.Raw());
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
}

// Names whose hashes, under the run's own key, have no bit set from the 15th to the 17th: they all fall into the
// first 16,384 slots of the index, which holds 131,072 for them. Without a new salt each would pass all the others.
TEST(JsonTree, NamesChosenToCollideUnderTheRunsKeyAreSpreadAgain)
{
    constexpr int members = 20'000;
    constexpr std::uint64_t crowded = 0b111 << 14;
    std::string text = "{";
    for (std::uint64_t candidate = 0, found = 0; found < members; ++candidate) {
        const std::string name = fmt::format("c{:x}", candidate);
        if ((NameHash(name) & crowded) == 0)
            text += fmt::format("{}\"{}\":{}", found++ == 0 ? "" : ",", name, candidate);
    }
    text += "}";
    const Document document = Document::Parse(text);
    const auto& object = document.Raw().get_ref<const Json::object_t&>();
    EXPECT_LE(object.LongestSearch(), 100u);
    EXPECT_EQ(document.Text(), text);
    for (const auto& [name, value] : object)
        ASSERT_EQ(object.find(name)->second, value);

    // Plain names come to the same bound.
    EXPECT_LE(Document::Parse(Counted(members)).Raw().get_ref<const Json::object_t&>().LongestSearch(), 100u);
}

}  // namespace
}  // namespace varnock::json
