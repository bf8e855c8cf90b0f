#include "platform/Preferences.h"

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/runtime/Application.h"

#include <nlohmann/json.hpp>

namespace varnock::platform {

namespace {

constexpr auto FileName = "preferences.json";

}  // namespace

Preferences::Preferences()
{
    Files::Instance().Load(FileName, [this](const std::string& text) { Parse(text); });
    Application::Instance().onLeaving.Connect(*this, &Preferences::Flush);
}

template <class T>
const T* Preferences::Lookup(std::string_view key) const
{
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

int Preferences::GetInt(std::string_view key, int fallback)
{
    const auto* value = Instance().Lookup<int>(key);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback)
{
    const auto* value = Instance().Lookup<float>(key);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback)
{
    const auto* value = Instance().Lookup<std::string>(key);
    return value ? *value : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key)
{
    return Instance().values.contains(key);
}

void Preferences::SetInt(std::string_view key, int value)
{
    Instance().Store(key, value);
}

void Preferences::SetFloat(std::string_view key, float value)
{
    Instance().Store(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value)
{
    Instance().Store(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key)
{
    Preferences& store = Instance();
    store.changed |= store.values.erase(std::string(key)) > 0;
}

void Preferences::DeleteAll()
{
    Preferences& store = Instance();
    store.values.clear();
    store.changed = true;
}

bool Preferences::Save()
{
    Preferences& store = Instance();
    return store.openGroups > 0 || store.Flush();
}

Preferences::Group::~Group()
{
    if (--Instance().openGroups == 0)
        Save();
}

void Preferences::Store(std::string_view key, Value value)
{
    const auto [entry, added] = values.try_emplace(std::string(key));
    changed |= added || entry->second != value;
    entry->second = std::move(value);
}

void Preferences::Parse(const std::string& text)
{
    const auto document = json::Document::Parse(text);
    json::Require(document.Raw().is_object(), "expected an object");

    decltype(values) parsed;
    for (const auto& [key, node] : document.Raw().items()) {
        Value value = node.is_number_integer() ? Value(0) : node.is_number() ? Value(0.f) : Value("");
        std::visit([&]<class T>(T& held) { json::Codec<T>::Read(json::In(node, json::Mode::Strict), held); }, value);
        parsed[key] = std::move(value);
    }
    values = std::move(parsed);
}

bool Preferences::Flush()
{
    if (!changed)
        return true;
    json::Json tree = json::Json::object();
    for (const auto& [key, value] : values)
        std::visit([&]<class T>(const T& held) { json::Codec<T>::Write(json::Out(tree[key]), held); }, value);
    changed = !Files::Instance().Save(FileName, json::Document(std::move(tree)).Text(1));
    return !changed;
}

}  // namespace varnock::platform
