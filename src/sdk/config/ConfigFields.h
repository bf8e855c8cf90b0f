#pragma once

#include "sdk/config/ValueConverters.h"

#include <set>

// A config record names its members like any record, but is read by more forgiving rules:
//
//     struct DummyAdsConfig {
//         static constexpr std::string_view Id = "sdk-ads-dummy";    // only a record at the top of the catalog has one
//         bool showAdPrompts = false;
//         void Members(ConfigFields& field) { field("ShowAdPrompts", showAdPrompts); }
//     };
//
// A member or element that cannot be read is skipped without a word and keeps its default. A list is appended to its
// default items, while a map or a set is replaced. Colours and vectors have the forms of ValueConverters.h; any other
// type joins in through ReadConfigValue and WriteConfigValue functions beside it.
namespace varnock::sdk {

class ConfigFields;

template <class T>
concept ConfigObject = requires(T value, ConfigFields& fields) { value.Members(fields); };

// A shared_ptr member can hold any record that its type lists, chosen by the member "$type":
//     static std::vector<ConfigKind<Shape>> Kinds() { return {ConfigKind<Shape>::Of<Circle>("Shapes.Circle")}; }
// Members is then virtual.
template <class Base>
struct ConfigKind {
    template <std::derived_from<Base> T>
    static ConfigKind Of(std::string_view fullName)
    {
        return {fullName, &typeid(T), [] { return std::shared_ptr<Base>(std::make_shared<T>()); }};
    }

    std::string_view fullName;
    const std::type_info* type;
    std::shared_ptr<Base> (*create)();
};

namespace config_detail {

template <class T, template <class...> class Template>
inline constexpr bool IsA = false;
template <template <class...> class Template, class... Args>
inline constexpr bool IsA<Template<Args...>, Template> = true;

inline constexpr std::string_view TypeMember = "$type";

template <class T>
bool TryRead(const json::In& in, T& value);
template <class T>
void Write(const json::Out& out, const T& value);

}  // namespace config_detail

class ConfigFields {
public:
    explicit ConfigFields(const json::In& in) : in(&in) {}
    explicit ConfigFields(const json::Out& out) : out(&out) {}

    template <class T>
    ConfigFields& operator()(std::string_view name, T& value)
    {
        if (out)
            config_detail::Write(out->Member(name), value);
        else if (const auto member = in->Find(name))
            config_detail::TryRead(*member, value);
        return *this;
    }

private:
    const json::In* in = nullptr;
    const json::Out* out = nullptr;
};

template <ConfigObject T>
T ReadConfig(const json::In& in)
{
    T record{};
    config_detail::TryRead(in, record);
    return record;
}

template <ConfigObject T>
void WriteConfig(const json::Out& out, const T& record)
{
    config_detail::Write(out, record);
}

namespace config_detail {

template <class Collection>
void ReadCollection(const json::In& in, Collection& collection)
{
    if constexpr (IsA<Collection, std::map>) {
        const auto names = in.Names();
        collection.clear();
        for (const std::string& name : names)
            if (typename Collection::mapped_type item{}; TryRead(*in.Find(name), item))
                collection[name] = std::move(item);
    } else {
        const std::size_t size = in.Size();
        if (IsA<Collection, std::set> || in.IsNull())
            collection.clear();
        for (std::size_t i = 0; i < size; ++i)
            if (typename Collection::value_type item{}; TryRead(in.At(i), item))
                collection.insert(collection.end(), std::move(item));
    }
}

template <class Base>
std::shared_ptr<Base> CreateKind(const json::In& in)
{
    if (const auto name = in.Find(TypeMember)) {
        // A module's name may follow the type's, after a comma.
        const std::string fullName = name->String().substr(0, name->String().find(','));
        for (const auto& kind : Base::Kinds())
            if (kind.fullName == fullName)
                return kind.create();
    } else if constexpr (!std::is_abstract_v<Base>) {
        return std::make_shared<Base>();
    }
    in.Fail("names no type that this member can hold");
}

template <class T>
void Read(const json::In& in, T& value)
{
    if constexpr (requires { ReadConfigValue(in, value); }) {
        ReadConfigValue(in, value);
    } else if constexpr (ConfigObject<T>) {
        json::Require(in.IsObject(), "expected an object");
        ConfigFields fields(in);
        value.Members(fields);
    } else if constexpr (IsA<T, std::vector> || IsA<T, std::set> || IsA<T, std::map>) {
        ReadCollection(in, value);
    } else if constexpr (IsA<T, std::optional> || IsA<T, std::shared_ptr>) {
        T next;
        if (!in.IsNull()) {
            if constexpr (IsA<T, std::optional>)
                next = value.value_or(typename T::value_type{});
            else
                next = CreateKind<typename T::element_type>(in);
            Read(in, *next);
        }
        value = std::move(next);
    } else {
        json::Require(!in.IsString() || !std::is_arithmetic_v<T>, "expected no text");
        json::Codec<T>::Read(in, value);
    }
}

template <class T>
bool TryRead(const json::In& in, T& value)
{
    try {
        Read(in, value);
        return true;
    } catch (const json::Error&) {
        return false;
    }
}

template <class T>
void Write(const json::Out& out, const T& value)
{
    if constexpr (requires { WriteConfigValue(out, value); }) {
        WriteConfigValue(out, value);
    } else if constexpr (ConfigObject<T>) {
        out.Object();
        if constexpr (std::is_polymorphic_v<T>) {
            for (const auto& kind : T::Kinds())
                if (*kind.type == typeid(value) && typeid(value) != typeid(T))
                    out.Member(TypeMember).String(kind.fullName);
        }
        ConfigFields fields(out);
        // Members serves both directions, and changes nothing while writing.
        const_cast<T&>(value).Members(fields);
    } else if constexpr (IsA<T, std::map>) {
        out.Object();
        for (const auto& [name, item] : value)
            Write(out.Member(name), item);
    } else if constexpr (IsA<T, std::vector> || IsA<T, std::set>) {
        out.Array();
        for (const auto& item : value)
            Write(out.Append(), item);
    } else if constexpr (IsA<T, std::optional> || IsA<T, std::shared_ptr>) {
        if (value)
            Write(out, *value);
    } else {
        json::Codec<T>::Write(out, value);
    }
}

}  // namespace config_detail
}  // namespace varnock::sdk
