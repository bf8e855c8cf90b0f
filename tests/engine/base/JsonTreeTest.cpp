#include "engine/base/JsonTree.h"

#include <gtest/gtest.h>

#include <chrono>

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

}  // namespace
}  // namespace varnock::json
