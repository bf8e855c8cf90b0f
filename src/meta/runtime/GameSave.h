#pragma once

#include "engine/base/Json.h"

namespace varnock::meta {

// Keys and values in "game_data.json", for values that change too often to be flushed each time: the file is written at
// most every ten seconds, and when the game is paused or quits. A key that it lacks is looked up in the preferences,
// where older versions kept it.
class GameSave : public Service<GameSave> {
public:
    GameSave();

    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static bool GetBool(std::string_view key, bool fallback = false) { return GetInt(key, fallback) > 0; }
    static bool HasKey(std::string_view key);

    // Ints, floats and texts have a table each, so one key may stand in all three.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string value);
    static void SetBool(std::string_view key, bool value) { SetInt(key, value); }

    // Also flushes the preferences.
    static void Save();
    // Empties the tables and the whole preference store. The file follows with the next save.
    static void Reset();

private:
    template <class T>
    struct JsonData {
        std::vector<std::string> keys;
        std::vector<T> values;

        const T* Find(std::string_view key) const;
        void Set(std::string_view key, T value);

        void Members(json::Fields& field) { field("keys", keys)("values", values); }
        void Validate() const { json::Require(keys.size() == values.size(), "keys and values differ in number"); }
    };

    struct DataObject {
        JsonData<int> intData;
        JsonData<float> floatData;
        JsonData<std::string> stringData;

        void Members(json::Fields& field)
        {
            field("intData", intData)("floatData", floatData)("stringData", stringData);
        }
    };

    static DataObject& Change();
    void AutoSave();

    DataObject data;
    bool needsSave = false;
    bool compact = false;  // as the file was when it was read
    float timeSinceLastSave = 0;
};

}  // namespace varnock::meta
