#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Text.h"

#include <nlohmann/json_fwd.hpp>

#include <limits>
#include <map>
#include <span>

// A record names its members once, in order, for both reading and writing:
//
//     struct Wallet {
//         int money = 0;
//         std::vector<int> keys;
//
//         void Members(json::Fields& field) { field("money", money)("keys", keys); }
//         void Validate() const { json::Require(money >= 0, "money is negative"); }    // optional, run after reading
//     };
//
// Members may be numbers, bools, strings, enums, dates, vectors ([x, y, z]), colours ("#RRGGBB"), other records, and
// optionals (null), vectors, arrays and maps of those. A member that is missing keeps its default.
namespace varnock::json {

// The one JSON tree of the game; JsonTree.h defines it.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedObject;

using Json = nlohmann::basic_json<IndexedObject>;

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void Require(bool condition, std::string_view complaint);
// A name from outside as a complaint shows it: at most 64 bytes of it, with its control characters escaped, so that
// a crafted name can neither flood a log nor break its lines.
std::string ShownName(std::string_view name);
// For a text from outside: throws an Error, before anything is parsed, when it is longer than `largest` bytes.
void RequireSize(std::string_view text, std::size_t largest);

// Lenient is for saves and remote texts: unknown members are ignored, names match in any case, a number may come as a
// string and a null list is empty. Strict is for our own content, where all of those are typing mistakes.
enum class Mode { Lenient, Strict };

// The numbers that a reader takes, as its caller knows them; one outside is refused like a number of the wrong kind.
struct NumberRange {
    double least = -std::numeric_limits<double>::infinity();
    double most = std::numeric_limits<double>::infinity();

    constexpr bool Holds(double value) const { return value >= least && value <= most; }
};

// The range of the numbers under one member's name, wherever it lies in the text.
struct MemberRange {
    std::string_view name;
    NumberRange numbers;
};

// The range of a text's numbers, and of those under the names that have another.
struct NumberRanges {
    constexpr NumberRanges() = default;
    constexpr NumberRanges(NumberRange all, std::span<const MemberRange> byMember = {}) : all(all), byMember(byMember)
    {}

    NumberRange all;
    std::span<const MemberRange> byMember;
};

// One value being read. Asking it for what it is not throws an Error that names its path.
class In {
public:
    explicit In(const Json& node, Mode mode = Mode::Lenient, NumberRanges ranges = {})
        : node(&node), mode(mode), ranges(ranges), numbers(ranges.all)
    {}

    bool IsNull() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool Bool() const;
    std::int64_t Integer(std::int64_t least, std::int64_t most) const;
    double Real() const;
    std::string String() const;

    // An array's elements. What At and Find return is valid while this In is.
    std::size_t Size() const;
    In At(std::size_t index) const;
    // An object's members.
    std::vector<std::string> Names() const;
    std::optional<In> Find(std::string_view name) const;

    const Json& Raw() const { return *node; }
    bool IsStrict() const { return mode == Mode::Strict; }
    [[noreturn]] void Fail(std::string_view complaint) const;

private:
    std::string Path() const;
    double RequireInRange(double value) const;

    const Json* node;
    Mode mode;
    NumberRanges ranges;
    NumberRange numbers;  // of this value, and of those in it that have no range of their own
    const In* parent = nullptr;
    const std::string* name = nullptr;
    std::size_t index = 0;
};

// One value being written; null until it is set. A child is valid until its next sibling is made.
class Out {
public:
    explicit Out(Json& node) : node(&node) {}

    void Bool(bool value) const;
    void Integer(std::int64_t value) const;
    void Real(double value) const;
    void Real(float value) const;
    void String(std::string_view value) const;
    void Array() const;
    Out Append() const;
    void Object() const;
    Out Member(std::string_view name) const;

    Json& Raw() const { return *node; }

private:
    Json* node;
};

// How a type is read and written. Specialise it for one that is not a plain record.
template <class T>
struct Codec;

// Reads a record, or an optional one, member by member as Fields with `damage` does; any other type whole.
template <class T>
void ReadSparing(const In& in, T& value, std::vector<std::string>& damage);

class Fields {
public:
    // With `damage`, a member that cannot be read keeps its default and its complaint is added there, so that the
    // other members are still read, those of a member that is a record too; without it, the first such member fails
    // the whole record.
    explicit Fields(const In& in, std::vector<std::string>* damage = nullptr) : in(&in), damage(damage) {}
    explicit Fields(const Out& out) : out(&out) {}

    template <class T>
    Fields& operator()(std::string_view name, T& value)
    {
        if (out)
            Codec<T>::Write(out->Member(name), value);
        else if (const auto member = Take(name))
            ReadMember(*member, value, false);
        return *this;
    }

    // As above, for a number that is never below 0: a balance, a count, an index.
    template <class T>
    Fields& NotNegative(std::string_view name, T& value)
    {
        if (out)
            Codec<T>::Write(out->Member(name), value);
        else if (const auto member = Take(name))
            ReadMember(*member, value, true);
        return *this;
    }

    // As above, but reading fails when the member is missing.
    template <class T>
    Fields& Required(std::string_view name, T& value)
    {
        if (in && !in->Find(name))
            in->Fail(fmt::format("\"{}\" is missing", name));
        return (*this)(name, value);
    }

    bool IsReading() const { return in != nullptr; }
    // In strict mode, fails when the object has a member that nobody asked for.
    void RejectUnknown() const;

private:
    std::optional<In> Take(std::string_view name);

    template <class T>
    void ReadMember(const In& member, T& value, bool mustNotBeNegative)
    {
        const auto read = [&] {
            if (damage)
                ReadSparing(member, value, *damage);
            else
                Codec<T>::Read(member, value);
            if constexpr (std::is_signed_v<T>)
                if (mustNotBeNegative && value < 0)
                    member.Fail(fmt::format("{} is negative", value));
        };
        if constexpr (std::is_copy_constructible_v<T>) {
            if (damage) {
                T kept = value;
                try {
                    read();
                } catch (const Error& error) {
                    value = std::move(kept);
                    damage->push_back(error.what());
                }
                return;
            }
        }
        read();
    }

    const In* in = nullptr;
    const Out* out = nullptr;
    std::vector<std::string>* damage = nullptr;
    std::vector<std::string_view> known;
};

// A tree of any shape. As a member of a record, it keeps that member as it came.
class Document {
public:
    Document();
    explicit Document(Json tree);
    // Throws an Error for a text that is not JSON or is nested very deep. Comments are allowed.
    static Document Parse(std::string_view text);
    // As Parse, but a member of the object whose value cannot be parsed (a number past a double, a value nested too
    // deep, a lone surrogate) is left out, and its path and complaint are added to `refused`. So are those of the
    // objects in it, down to `levels` objects deep; deeper, an object is kept or left out whole. Throws as Parse
    // does when nothing is left out: for a text that is no object, or whose shape is not that of JSON.
    static Document ParseSparing(std::string_view text, int levels, std::vector<std::string>& refused);
    // As ParseSparing, for a file that the game keeps, which may also be a list: lists too are read element by
    // element, down to `levels` objects and lists deep, and an element that cannot be parsed is null in its place, so
    // that it costs no other element and lists that go in pairs stay paired. A comma that ends an object or a list is
    // refused, and the rest is kept.
    static Document ParseStored(std::string_view text, int levels, std::vector<std::string>& refused);

    template <class T>
    static Document Of(const T& value)
    {
        Document document;
        Codec<T>::Write(Out(*document.tree), value);
        return document;
    }

    template <class T>
    T As(Mode mode = Mode::Lenient, NumberRanges ranges = {}) const
    {
        T value{};
        Codec<T>::Read(Root(mode, ranges), value);
        return value;
    }

    In Root(Mode mode = Mode::Lenient, NumberRanges ranges = {}) const { return In(*tree, mode, ranges); }
    const Json& Raw() const { return *tree; }
    // Compact, or indented by that many blanks.
    std::string Text(int indent = -1) const;

private:
    static Document ParsePartly(std::string_view text, int levels, std::vector<std::string>& refused, bool isStored);

    std::shared_ptr<Json> tree;
};

template <class T>
std::string Write(const T& value)
{
    return Document::Of(value).Text();
}

// Throws an Error that names the member at fault. Read an optional<T> where the whole text may be "null".
template <class T>
T Read(std::string_view text, Mode mode = Mode::Lenient, NumberRanges ranges = {})
{
    return Document::Parse(text).As<T>(mode, ranges);
}

// Logs an error that begins with `what`, instead of throwing.
template <class T>
std::optional<T> TryRead(std::string_view text, std::string_view what)
{
    try {
        return Read<T>(text);
    } catch (const Error& error) {
        Log::Error("{} cannot be read: {}", what, error.what());
        return std::nullopt;
    }
}

}  // namespace varnock::json

#include "engine/base/JsonCodecs.h"
