#pragma once

#include "engine/base/Service.h"
#include "sdk/utility/HandlerSet.h"

#include <any>
#include <map>
#include <optional>
#include <string>

// The data bank: values and events that last for the run and are found by name, so that two features can share one
// without knowing each other. Its assets are small handles, and a copy addresses the same value.
namespace varnock::sdk {

// One cell for each name.
template <class Cell>
class DataBank : public Service<DataBank<Cell>> {
public:
    static std::shared_ptr<Cell> Get(const std::string& name)
    {
        auto& cell = DataBank::Instance().cells[name];
        return cell ? cell : cell = std::make_shared<Cell>();
    }

private:
    std::map<std::string, std::shared_ptr<Cell>> cells;
};

// Maps a value that is being written to the value to store.
template <class T>
using DataPreprocessor = std::function<T(T)>;

//     IntScriptableData keys{"ChestRoomKeys"};
//     keys.OnValueChange().Connect(*this, &KeyCounter::Refresh);
//     keys.Add(1);
template <class T>
class ScriptableData {
public:
    struct Settings {
        bool useNameAsKey = true;  // when false, the value is this asset's alone
        std::optional<T> initialisation;
        std::vector<DataPreprocessor<T>> preprocessors;
    };

    explicit ScriptableData(std::string name) : ScriptableData(std::move(name), Settings{}) {}
    ScriptableData(std::string name, Settings own)
        : name(std::move(name)),
          settings(std::make_shared<const Settings>(std::move(own))),
          cell(settings->useNameAsKey ? DataBank<Cell>::Get(this->name) : std::make_shared<Cell>())
    {}

    const std::string& KeyName() const { return name; }

    // Puts the preprocessors in force, then writes the initial value if there is one.
    void Load()
    {
        std::erase(cell->loaded, settings);
        cell->loaded.push_back(settings);
        if (settings->initialisation)
            SetValue(*settings->initialisation);
    }

    T Value() const { return cell->value.value_or(T{}); }
    // Empty until the first write.
    const std::optional<T>& TryGetValue() const { return cell->value; }

    void SetValue(T value)
    {
        for (const auto& loaded : cell->loaded)
            for (const auto& preprocess : loaded->preprocessors)
                value = preprocess(std::move(value));
        if (cell->value == value)
            return;
        cell->value = value;
        cell->onRawValueChange.Raise(value);
        cell->onValueChange.Raise(value);
    }
    void Add(T amount) { SetValue(Value() + amount); }
    void Multiply(T factor) { SetValue(Value() * factor); }

    HandlerSet<T>& OnValueChange() const { return cell->onValueChange; }
    HandlerSet<std::any>& OnRawValueChange() const { return cell->onRawValueChange; }

private:
    struct Cell {
        std::optional<T> value;
        std::vector<std::shared_ptr<const Settings>> loaded;
        HandlerSet<T> onValueChange;
        HandlerSet<std::any> onRawValueChange;
    };

    std::string name;
    std::shared_ptr<const Settings> settings;
    std::shared_ptr<Cell> cell;
};

using IntScriptableData = ScriptableData<int>;
using BoolScriptableData = ScriptableData<bool>;

// Events of one name and type share their handlers. ScriptableEvent<> carries nothing.
template <class T = std::monostate>
class ScriptableEvent {
public:
    explicit ScriptableEvent(const std::string& name, T eventValue = {})
        : eventValue(std::move(eventValue)),
          typed(DataBank<HandlerSet<const T&>>::Get(name)),
          untyped(DataBank<HandlerSet<std::any>>::Get(name))
    {}

    void Invoke() const { Invoke(eventValue); }
    void Invoke(const T& value) const
    {
        typed->Raise(value);
        untyped->Raise(value);
    }

    HandlerSet<const T&>& OnInvoked() const { return *typed; }
    HandlerSet<std::any>& OnRawInvoked() const { return *untyped; }

private:
    T eventValue;
    std::shared_ptr<HandlerSet<const T&>> typed;
    std::shared_ptr<HandlerSet<std::any>> untyped;
};

}  // namespace varnock::sdk
