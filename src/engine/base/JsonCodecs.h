// The second half of Json.h: how each kind of member is read and written.
#pragma once

#include "engine/base/Json.h"

#include <fmt/format.h>

#include <limits>

namespace varnock::json {

template <class T>
concept Record = requires(T value, Fields& fields) { value.Members(fields); };

// With `damage`, as Fields reads with it.
template <Record T>
void ReadRecord(const In& in, T& value, std::vector<std::string>* damage)
{
    if (!in.IsObject())
        in.Fail("expected an object");
    Fields fields(in, damage);
    value.Members(fields);
    fields.RejectUnknown();
    if constexpr (requires { value.Validate(); }) {
        try {
            value.Validate();
        } catch (const Error& error) {
            in.Fail(error.what());
        }
    }
}

template <class T>
void ReadSparing(const In& in, T& value, std::vector<std::string>& damage)
{
    if constexpr (Record<T>) {
        ReadRecord(in, value, &damage);
    } else if constexpr (requires {
                             requires Record<typename T::value_type>;
                             value.emplace();
                         }) {
        value.reset();
        if (!in.IsNull())
            ReadRecord(in, value.emplace(), &damage);
    } else {
        Codec<T>::Read(in, value);
    }
}

template <Record T>
struct Codec<T> {
    static void Read(const In& in, T& value) { ReadRecord(in, value, nullptr); }
    static void Write(const Out& out, const T& value)
    {
        out.Object();
        Fields fields(out);
        // Members serves both directions, and changes nothing while writing.
        const_cast<T&>(value).Members(fields);
    }
};

template <std::integral T>
struct Codec<T> {
    static void Read(const In& in, T& value)
    {
        using Limits = std::numeric_limits<T>;
        constexpr auto Most = std::min<std::uint64_t>(Limits::max(), std::numeric_limits<std::int64_t>::max());
        value = static_cast<T>(in.Integer(Limits::min(), Most));
    }
    static void Write(const Out& out, T value) { out.Integer(value); }
};

// Written as its number; read from that or, for a NamedEnum, from its name.
template <class T>
    requires std::is_enum_v<T>
struct Codec<T> {
    static void Read(const In& in, T& value)
    {
        if constexpr (NamedEnum<T>) {
            const auto named = in.IsString() ? ParseEnum<T>(in.String()) : std::nullopt;
            if (in.IsString() && !named && !ParseInt(in.String()))
                in.Fail(fmt::format("\"{}\" is not one of its names", in.String()));
            value = named ? *named : static_cast<T>(in.Integer(0, EnumNames(value).size() - 1));
        } else {
            std::underlying_type_t<T> number{};
            Codec<decltype(number)>::Read(in, number);
            value = static_cast<T>(number);
        }
    }
    static void Write(const Out& out, T value) { out.Integer(static_cast<std::int64_t>(value)); }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(const In& in, std::optional<T>& value)
    {
        value.reset();
        if (!in.IsNull())
            Codec<T>::Read(in, value.emplace(T{}));
    }
    static void Write(const Out& out, const std::optional<T>& value)
    {
        if (value)
            Codec<T>::Write(out, *value);
    }
};

template <class List>
void WriteList(const Out& out, const List& list)
{
    out.Array();
    for (const typename List::value_type& item : list)
        Codec<typename List::value_type>::Write(out.Append(), item);
}

template <class T>
struct Codec<std::vector<T>> {
    static void Read(const In& in, std::vector<T>& list)
    {
        list.clear();
        for (std::size_t i = 0, size = in.Size(); i < size; ++i) {
            T item{};
            Codec<T>::Read(in.At(i), item);
            list.push_back(std::move(item));
        }
    }
    static void Write(const Out& out, const std::vector<T>& list) { WriteList(out, list); }
};

// The rows of a remote table, each of which stands alone: one that cannot be read, or that its Validate refuses, is
// logged and left out, and the others are kept.
template <class T>
struct Rows : std::vector<T> {};

template <class T>
struct Codec<Rows<T>> {
    static void Read(const In& in, Rows<T>& rows)
    {
        rows.clear();
        for (std::size_t i = 0, size = in.Size(); i < size; ++i) {
            T row{};
            try {
                Codec<T>::Read(in.At(i), row);
            } catch (const Error& error) {
                if (in.IsStrict())
                    throw;
                Log::Error("A row of a remote table is skipped: {}", error.what());
                continue;
            }
            rows.push_back(std::move(row));
        }
    }
    static void Write(const Out& out, const Rows<T>& rows) { WriteList(out, rows); }
};

template <class T, std::size_t Size>
struct Codec<std::array<T, Size>> {
    static void Read(const In& in, std::array<T, Size>& list)
    {
        if (in.Size() != Size)
            in.Fail(fmt::format("expected {} elements", Size));
        for (std::size_t i = 0; i < Size; ++i)
            Codec<T>::Read(in.At(i), list[i]);
    }
    static void Write(const Out& out, const std::array<T, Size>& list) { WriteList(out, list); }
};

// An object whose names are the keys: strings, ints or the names of an enum.
template <class Key, class T, class Less>
struct Codec<std::map<Key, T, Less>> {
    static void Read(const In& in, std::map<Key, T, Less>& map)
    {
        map.clear();
        for (const std::string& name : in.Names()) {
            std::optional<Key> key;
            if constexpr (NamedEnum<Key>)
                key = ParseEnum<Key>(name);
            else if constexpr (std::integral<Key>)
                key = ParseInt(name);
            else
                key = name;
            if (!key)
                in.Fail(fmt::format("\"{}\" is not a valid key", name));
            Codec<T>::Read(*in.Find(name), map[*key]);
        }
    }
    static void Write(const Out& out, const std::map<Key, T, Less>& map)
    {
        out.Object();
        for (const auto& [key, value] : map) {
            if constexpr (NamedEnum<Key>)
                Codec<T>::Write(out.Member(ToName(key)), value);
            else
                Codec<T>::Write(out.Member(fmt::to_string(key)), value);
        }
    }
};

template <int Size>
struct Codec<glm::vec<Size, float>> {
    static void Read(const In& in, glm::vec<Size, float>& vector);
    static void Write(const Out& out, const glm::vec<Size, float>& vector);
};

// Those below are defined in Json.cpp.
template <class T>
struct PlainCodec {
    static void Read(const In& in, T& value);
    static void Write(const Out& out, const T& value);
};

// clang-format off
template <> struct Codec<bool> : PlainCodec<bool> {};
template <> struct Codec<float> : PlainCodec<float> {};
template <> struct Codec<double> : PlainCodec<double> {};
template <> struct Codec<std::string> : PlainCodec<std::string> {};
template <> struct Codec<DateTime> : PlainCodec<DateTime> {};
template <> struct Codec<Color> : PlainCodec<Color> {};
template <> struct Codec<Document> : PlainCodec<Document> {};
// clang-format on

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseColor(std::string_view text);

// The object of a text that is not JSON, made of those of its members that are whole: what is left of a record cut
// short, or broken in one member by a trailing comma or an out-of-range number. Empty when no member is whole.
std::optional<Document> ParseWholeMembers(std::string_view text);

// What a damaged text still holds.
template <class T>
struct Salvaged {
    std::optional<T> value;           // empty when nothing could be read
    std::vector<std::string> damage;  // what was lost, one complaint each; empty for a sound text
};

// Reads a record member by member: one that cannot be read keeps its default, and the others are kept. A text that
// is not JSON gives the members that are whole in it. Any other type is read whole or not at all.
template <class T>
Salvaged<T> Salvage(std::string_view text)
{
    Salvaged<T> result;
    std::optional<Document> document;
    try {
        document = Document::Parse(text);
    } catch (const Error& error) {
        result.damage.push_back(error.what());
        if constexpr (Record<T>)
            document = ParseWholeMembers(text);
    }
    if (!document)
        return result;
    try {
        T value{};
        if constexpr (Record<T>)
            ReadRecord(document->Root(), value, &result.damage);
        else
            Codec<T>::Read(document->Root(), value);
        result.value = std::move(value);
    } catch (const Error& error) {
        result.damage.push_back(error.what());
    }
    return result;
}

// The elements of a list that a sparing parse has left, each read on its own: one that could not be parsed (null in
// its place, and refused already) or cannot be read is left out, its complaint added to `refused`.
template <class T>
std::vector<T> ReadEach(const In& list, std::vector<std::string>& refused)
{
    std::vector<T> kept;
    for (std::size_t i = 0; i < (list.IsArray() ? list.Size() : 0); ++i) {
        const In element = list.At(i);
        if (element.IsNull())
            continue;
        try {
            T value{};
            Codec<T>::Read(element, value);
            kept.push_back(std::move(value));
        } catch (const Error& error) {
            refused.push_back(error.what());
        }
    }
    return kept;
}

}  // namespace varnock::json
