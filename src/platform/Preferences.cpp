#include "platform/Preferences.h"

#include "engine/base/Files.h"
#include "engine/base/JsonTree.h"
#include "engine/runtime/Application.h"

namespace varnock::platform {

namespace {

constexpr auto FileName = "preferences.json";
// Weeks of play leave about 16 KB, and a million short keys take 25 MB.
constexpr std::size_t LargestStore = 32 << 20;

// Written as Text(1) writes a whole object, so that a flush need only write out again what has changed.
std::string MemberText(const std::string& key, const auto& value, std::string_view colon = ": ")
{
    json::Json node;
    std::visit([&]<class T>(const T& held) { json::Codec<T>::Write(json::Out(node), held); }, value);
    constexpr auto replace = json::Json::error_handler_t::replace;
    return json::Json(key).dump(-1, ' ', false, replace) + std::string(colon) + node.dump(-1, ' ', false, replace);
}

}  // namespace

Preferences::Preferences()
{
    Files::Instance().Load(FileName, [this](const std::string& text) { Parse(text); }, LargestStore);
    // Through Save, so that a claim still open over frames, such as a chest that opens, is not written half done.
    Application::Instance().onLeaving.Connect(*this, [] { Save(); });
}

template <class T>
const T* Preferences::Lookup(std::string_view key) const
{
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second.value);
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
    // Inside a group nothing is written yet, so a change made is not on disk, and a caller that waits for the disk
    // (such as the acknowledgement of a purchase) must not go on.
    return store.openGroups > 0 ? !store.changed : store.Flush();
}

Preferences::Group::~Group()
{
    if (--Instance().openGroups == 0)
        Save();
}

void Preferences::Store(std::string_view key, Value value)
{
    const auto [entry, added] = values.try_emplace(std::string(key));
    if (!added && entry->second.value == value)
        return;
    changed = true;
    entry->second = {std::move(value), ""};
}

void Preferences::Parse(const std::string& text)
{
    // A value that cannot be parsed at all (a number past a double, a list nested too deep, a lone surrogate) costs
    // its own key as one of the wrong kind does, even when the previous version holds it too.
    std::vector<std::string> refused;
    const auto document = json::Document::ParseStored(text, 1, refused);
    json::Require(document.Raw().is_object(), "expected an object");
    for (const std::string& value : refused)
        Log::Error("A preference cannot be read, and its default is used: {}", value);

    decltype(values) parsed;
    // Flush writes the keys in order, so each one goes at the end in constant time.
    for (const auto& [key, node] : document.Raw().get_ref<const json::Json::object_t&>()) {
        Value value = node.is_number_integer() ? Value(0) : node.is_number() ? Value(0.f) : Value("");
        try {
            std::visit([&]<class T>(T& held) { json::Codec<T>::Read(json::In(node, json::Mode::Strict), held); },
                       value);
        } catch (const json::Error& error) {
            // Like a damaged member of a record, a value of the wrong kind costs its own key only: it reads as
            // missing, and the next save leaves it out.
            Log::Error("A preference cannot be read, and its default is used: {}: {} (it holds {})", key, error.what(),
                       node.type_name());
            continue;
        }
        parsed.emplace_hint(parsed.end(), key, Entry{std::move(value), ""});
    }
    values = std::move(parsed);
}

bool Preferences::Flush()
{
    if (!changed)
        return true;
    std::string text = "{";
    for (auto& [key, entry] : values) {
        if (entry.text.empty())
            entry.text = MemberText(key, entry.value);
        text += text.size() == 1 ? "\n " : ",\n ";
        text += entry.text;
    }
    text += values.empty() ? "}" : "\n}";
    // A store that was read compact, close to its limit, would pass it by its line breaks.
    if (text.size() > LargestStore) {
        text = "{";
        for (const auto& [key, entry] : values)
            text += (text.size() == 1 ? "" : ",") + MemberText(key, entry.value, ":");
        text += "}";
    }
    changed = !Files::Instance().Save(FileName, text, LargestStore);
    writesDone += changed ? 0 : 1;
    return !changed;
}

}  // namespace varnock::platform
