#pragma once

#include "engine/base/JsonTree.h"
#include "sdk/logging/Logger.h"
#include "sdk/remote/Observable.h"

#include <deque>

namespace varnock::sdk {

// Drops a leading "B_", "I_", "F_" or "S_", in either case.
std::string_view GetKeyWithoutLegacyPrefix(std::string_view key);

// What a key is found by: without its legacy prefix, in lower case.
std::string DvrLookupName(std::string_view key);

// The remote variables of one type. Keys ignore case and legacy prefixes. An observable lives as long as the run.
// The names come from answers, the cache and the default response, so they are found by the run-keyed hash of a JSON
// object, which names chosen to collide cannot crowd.
template <class T>
class DvrCollection {
public:
    // Null when the key has neither been asked for nor arrived.
    Observable<T>* TryGet(std::string_view key) const
    {
        const auto found = dvrs.find(DvrLookupName(key));
        return found == dvrs.end() ? nullptr : found->second;
    }

    // The default counts only for the first request of a key that has not arrived. Later requests allocate nothing.
    template <class Default>
    Observable<T>& GetOrCreate(std::string_view key, const Default& defaultValue)
    {
        Observable<T>* existing = TryGet(key);
        return existing ? *existing : Add(key, T(defaultValue));
    }

    // Whether anything changed.
    bool AddOrSet(std::string_view key, T value)
    {
        if (Observable<T>* existing = TryGet(key))
            return existing->SetValue(std::move(value));
        Add(key, std::move(value));
        return true;
    }

    // Observables that were handed out stay valid, but no key reaches them any more.
    void Clear() { dvrs.clear(); }

    int Count() const { return static_cast<int>(dvrs.size()); }
    auto begin() const { return dvrs.begin(); }
    auto end() const { return dvrs.end(); }

private:
    Observable<T>& Add(std::string_view key, T value)
    {
        Observable<T>& added = storage.emplace_back(std::move(value));
        dvrs.emplace(DvrLookupName(key), &added);
        return added;
    }

    std::deque<Observable<T>> storage;
    json::IndexedObject<std::string, Observable<T>*> dvrs;
};

// Every remote variable. A parameter reaches only the collection of its JSON type, so 3 never feeds a double; objects
// and arrays go to the strings as their text.
class DvrDatabase {
public:
    // Takes an object from name to value. A name that is left out keeps its last value, and so does one whose value
    // cannot be used (a whole number beyond int), which is logged.
    void Update(const json::Document& parameters);
    int Count() const { return booleans.Count() + ints.Count() + doubles.Count() + strings.Count(); }

    DvrCollection<bool> booleans;
    DvrCollection<int> ints;
    DvrCollection<double> doubles;
    DvrCollection<std::string> strings;
    DvrCollection<json::Document> raw;

private:
    void SetCollectionParameter(const std::string& name, const json::Json& token);

    Logger logger = LoggerFactory::Create("DedoVuzed.Zephal.DvrDatabase");
};

}  // namespace varnock::sdk
