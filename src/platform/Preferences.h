#pragma once

#include "engine/base/Service.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace varnock::platform {

// The preference store: an int, a float or a text under each key, kept in "preferences.json" in the data folder.
// Changes reach the disk together, at Save, when the game is paused and when it quits. Main thread only.
class Preferences : public Service<Preferences> {
public:
    Preferences();

    // A key that is missing, or holds another type, gives the fallback.
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Does nothing when nothing has changed. A failure is logged and leaves the old file whole; the changes stay in
    // memory for the next attempt. True when every change is on disk, so false inside a group once anything changed.
    static bool Save();

    // Whether a group is open, and how many writes have reached the disk since the launch: a change made before the
    // count grew is on disk.
    static bool IsGrouping() { return Instance().openGroups > 0; }
    static std::uint64_t WritesDone() { return Instance().writesDone; }

    // Groups the changes of a claim, such as a payment and the mark that it was paid, into one write: while any
    // group is open, Save, the game's own saves and those of a pause or a quit write nothing, and the outermost group
    // writes once as it closes if anything changed. Groups nest.
    class Group {
    public:
        Group() { ++Instance().openGroups; }
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
        ~Group();
    };

private:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        Value value;
        std::string text;  // the member as the file holds it; empty from a change to the next flush
    };

    template <class T>
    const T* Lookup(std::string_view key) const;
    void Store(std::string_view key, Value value);
    void Parse(const std::string& text);
    bool Flush();

    std::map<std::string, Entry, std::less<>> values;
    bool changed = false;
    int openGroups = 0;
    std::uint64_t writesDone = 0;
};

}  // namespace varnock::platform
