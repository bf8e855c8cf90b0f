/*
 * Keeps named ints, floats and strings in memory and in one JSON file, with the platform's
 * preferences as the fallback for reading. The constructor loads the file and then hooks saving to
 * the frame, to quitting and to pausing. The setters go through Change, which marks the data as
 * unsaved, and AutoSave writes it some time later. Each type has a table of its own, so one key
 * can hold an int and a string side by side.
 */
#include "meta/runtime/GameSave.h"

#include "engine/base/Lists.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "platform/Preferences.h"

#include <set>

namespace varnock::meta {

using platform::Preferences;

namespace {

constexpr auto FileName = "game_data.json";
constexpr float AutoSaveInterval = 10;  // seconds of real time
constexpr int Indent = 4;
constexpr std::size_t LargestFile = 8 << 20;  // bytes; weeks of play leave less than a kilobyte

// One table of the file, read pair by pair: a key or a value that cannot be read costs that pair alone, with an error
// that names it.
template <class T>
void ReadPairs(const json::In& file, std::string_view name, std::vector<std::string>& keys, std::vector<T>& values)
{
    const auto complain = [](std::string_view complaint) {
        Log::Error("{}: {}; the rest of the file is kept", FileName, complaint);
    };
    const auto table = file.Find(name);
    // A table that is missing or null counts as empty, without a complaint.
    if (!table || table->IsNull())
        return;
    const auto keysIn = table->Find("keys");
    const auto valuesIn = table->Find("values");
    if (!table->IsObject() || !keysIn || !valuesIn || !keysIn->IsArray() || !valuesIn->IsArray()) {
        complain(fmt::format("{} is not a table of keys and values", name));
        return;
    }
    // With 5 keys and 4 values, the first four are paired by position and the fifth key is
    // dropped.
    if (keysIn->Size() != valuesIn->Size())
        complain(fmt::format("{} has {} keys and {} values, and only the pairs are read", name, keysIn->Size(),
                             valuesIn->Size()));
    std::set<std::string> seen;  // ordered, for names that come from outside
    for (std::size_t i = 0; i < std::min(keysIn->Size(), valuesIn->Size()); ++i) {
        const json::In key = keysIn->At(i);
        const json::In value = valuesIn->At(i);
        try {
            if (!key.IsString())
                key.Fail("expected a text");
            // Read into a local first: whatever throws below does so before either list grows, and
            // the two must stay equally long.
            T read{};
            if (value.IsNull())
                value.Fail("expected a value");
            json::Codec<T>::Read(value, read);
            // The first of two equal keys wins. The key is noted after its value has been read, so
            // a pair with a bad value does not block a later good one.
            if (!seen.insert(key.String()).second)
                key.Fail("the key is there already");
            keys.push_back(key.String());
            values.push_back(std::move(read));
        } catch (const json::Error& error) {
            const std::string shown = key.IsString() ? key.String() : fmt::format("at {}", i);
            complain(fmt::format("the key {} of {} cannot be read, and is left out: {}", shown, name, error.what()));
        }
    }
}

}  // namespace

template <class T>
const T* GameSave::JsonData<T>::Find(std::string_view key) const
{
    const int index = IndexOf(keys, key);
    // The pointer leads into the vector, so it must not be kept across a Set, which may move the
    // values.
    return index == -1 ? nullptr : &values[index];
}

template <class T>
void GameSave::JsonData<T>::Set(std::string_view key, T value)
{
    if (const int index = IndexOf(keys, key); index != -1) {
        values[index] = std::move(value);
    } else {
        keys.emplace_back(key);
        values.push_back(std::move(value));
    }
}

GameSave::GameSave()
{
    Files::Instance().Load(
        FileName,
        [this](const std::string& text) {
            // Value by value: what cannot be parsed or is of the wrong kind costs its own pair only.
            std::vector<std::string> refused;
            const auto document = json::Document::ParseStored(text, 3, refused);
            for (const std::string& value : refused)
                Log::Error("{}: {} cannot be parsed, and its pair is left out", FileName, value);
            const json::In root = document.Root();
            json::Require(root.IsObject() || root.IsNull(), "expected an object");
            // Filled apart and moved into place at the end, so that an error on the way leaves the
            // data as it was.
            DataObject read;
            ReadPairs(root, "intData", read.intData.keys, read.intData.values);
            ReadPairs(root, "floatData", read.floatData.keys, read.floatData.values);
            ReadPairs(root, "stringData", read.stringData.keys, read.stringData.values);
            data = std::move(read);
            // A file without a line break was compact, and Save keeps it so.
            compact = text.find('\n') == std::string::npos;
        },
        LargestFile);

    Frame::Instance().onLayout.Connect(*this, &GameSave::AutoSave);
    Application::Instance().onQuit.Connect(*this, Save);
    Application::Instance().onPause.Connect(*this, [](bool paused) {
        if (paused)
            Save();
    });
}

int GameSave::GetInt(std::string_view key, int fallback)
{
    const int* value = Instance().data.intData.Find(key);
    // A value found in the preferences is returned but not copied into the data.
    return value ? *value : Preferences::GetInt(key, fallback);
}

float GameSave::GetFloat(std::string_view key, float fallback)
{
    const float* value = Instance().data.floatData.Find(key);
    return value ? *value : Preferences::GetFloat(key, fallback);
}

std::string GameSave::GetString(std::string_view key, std::string_view fallback)
{
    const std::string* value = Instance().data.stringData.Find(key);
    return value ? *value : Preferences::GetString(key, fallback);
}

bool GameSave::HasKey(std::string_view key)
{
    const DataObject& data = Instance().data;
    // Looks through all three tables, so a hit does not tell which getter will find the key.
    return Preferences::HasKey(key) || data.intData.Find(key) || data.floatData.Find(key) || data.stringData.Find(key);
}

void GameSave::SetInt(std::string_view key, int value)
{
    Change().intData.Set(key, value);
}

void GameSave::SetFloat(std::string_view key, float value)
{
    Change().floatData.Set(key, value);
}

void GameSave::SetString(std::string_view key, std::string value)
{
    Change().stringData.Set(key, std::move(value));
}

void GameSave::Save()
{
    GameSave& self = Instance();
    // Written as it was read, and compact when the indents would take it past what it is read with.
    const json::Document document = json::Document::Of(self.data);
    std::string text = document.Text(self.compact ? -1 : Indent);
    if (text.size() > LargestFile)
        text = document.Text();
    // After a failed write the data still counts as unsaved, and AutoSave tries again.
    self.needsSave = !Files::Instance().Save(FileName, text, LargestFile);
    Preferences::Save();
}

void GameSave::Reset()
{
    // Both stores are emptied, because the getters would otherwise fall back to the old
    // preferences.
    Preferences::DeleteAll();
    Instance().data = {};
}

// Marks the data before the caller has written to it, so the reference is meant for immediate use.
GameSave::DataObject& GameSave::Change()
{
    Instance().needsSave = true;
    return Instance().data;
}

void GameSave::AutoSave()
{
    // The time also runs while nothing has changed. After ten quiet seconds the next change is
    // therefore written at the next frame, and those that follow it wait for up to ten.
    timeSinceLastSave += Time::RealDelta();
    if (!needsSave || timeSinceLastSave < AutoSaveInterval)
        return;
    // A write that fails waits its turn too, so that a full disk does not stall every frame.
    Save();
    timeSinceLastSave = 0;
}

}  // namespace varnock::meta
