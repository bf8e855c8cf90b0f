/*
 * Looks up remote values in the SDK's store by key, supplying the built-in default for a key that
 * is not there yet, and turns away values that cannot be used. Observe gives the stored entry as
 * it is, while Value checks a number against its range on each read. JSON goes through ParseWith,
 * which tries the stored text first and the built-in file second.
 */
#include "core/remote/DVR.h"

#include "engine/base/Content.h"
#include "engine/base/Lists.h"
#include "sdk/remote/ZephalConfig.h"

namespace varnock::core {

namespace {

// The last value of each remote number that was refused as out of range, so that each such value is reported once.
struct RefusedNumbers : Service<RefusedNumbers> {
    std::map<std::string, double, std::less<>> last;
};

}  // namespace

template <class T, class Default>
sdk::Observable<T>& RemoteVariable<T, Default>::Observe() const
{
    auto& store = sdk::Zephal::Config::Database();
    if constexpr (std::same_as<T, bool>)
        return store.booleans.GetOrCreate(key, builtIn);
    else if constexpr (std::same_as<T, int>)
        return store.ints.GetOrCreate(key, builtIn);
    else if constexpr (std::same_as<T, double>)
        return store.doubles.GetOrCreate(key, builtIn);
    else
        return store.strings.GetOrCreate(key, builtIn);
}

template <class T, class Default>
T RemoteVariable<T, Default>::Value() const
{
    const T& value = Observe().Value();
    if constexpr (std::same_as<T, int> || std::same_as<T, double>) {
        if (!range.Holds(value)) {
            // Once for each value that comes, though it is read at every use.
            auto& refused = RefusedNumbers::Instance().last;
            const double number = static_cast<double>(value);
            auto last = refused.find(key);
            const bool isNew = last == refused.end();
            if (isNew)
                last = refused.emplace(key, number).first;
            // NaN never equals itself, so without the isnan test a refused NaN would be logged at
            // every read. With a range of 0 to 100, reads of 150, 150 and 200 log twice, and all
            // three return the built-in value.
            if (isNew || (last->second != number && !(std::isnan(number) && std::isnan(last->second)))) {
                last->second = number;
                Log::Error("The remote {} is {}, outside {} to {}, and its built-in value {} is used", key, value,
                           range.least, range.most, builtIn);
            }
            return builtIn;
        }
    }
    return value;
}

// The member functions are defined in this file, so each type in use needs its instantiation here,
// or its users fail to link.
template struct RemoteVariable<bool>;
template struct RemoteVariable<int>;
template struct RemoteVariable<double>;
template struct RemoteVariable<std::string, std::string_view>;

sdk::Observable<std::string>& JsonVariable::Observe() const
{
    auto& strings = sdk::Zephal::Config::Database().strings;
    auto* existing = strings.TryGet(key);
    // The argument of GetOrCreate is evaluated before the call, so looking first avoids reading
    // the default's file on every read.
    return existing ? *existing : strings.GetOrCreate(key, BuiltIn());
}

std::string JsonVariable::BuiltIn() const
{
    const std::string path = file.empty() ? fmt::format("config/{}.json", ToLower(key)) : std::string(file);
    const auto text = Content::ReadText(path);
    if (!text)
        Log::Error("content/{}: the default of {} is missing", path, key);
    return text.value_or("");
}

void JsonVariable::ParseWith(bool takesNull, const std::function<void(const json::Document&)>& read) const
{
    const auto tryText = [&](const std::string& text, std::string_view source) {
        try {
            const auto document = Trim(text).empty() ? json::Document() : json::Document::Parse(text);
            if (document.Root().IsNull() && !takesNull)
                return false;
            read(document);
            return true;
        } catch (const json::Error& error) {
            Log::Error("The {} {} cannot be used: {}", source, key, error.what());
            return false;
        }
    };
    // If the built-in text fails too, nothing is read and Parse returns a default-made record.
    if (!tryText(Value(), "remote"))
        tryText(BuiltIn(), "built-in");
}

sdk::Observable<int>& DVR::DifficultyLevel(int level)
{
    constexpr std::array HardLevels{24, 28, 34, 38, 43, 48, 53, 58, 63, 68, 72};
    // The key is a view of the temporary formatted string, so Observe must be called within this
    // same statement. Level 24 is in the list and defaults to 2, level 25 to 1.
    return IntVariable{fmt::format("DIFFICULTY_LEVEL_{}", level), Contains(HardLevels, level) ? 2 : 1}.Observe();
}

}  // namespace varnock::core
