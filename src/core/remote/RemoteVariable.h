#pragma once

#include "engine/base/Json.h"
#include "sdk/remote/Observable.h"

namespace varnock::core {

// The values of a remote number that make sense; DVR.h gives each number its own, in a table or not. By default a
// number is a count, an amount, a price or a level: never below 0, and far from where sums of it overflow.
inline constexpr json::NumberRange AmountRange{0, 100'000'000};

// The key and built-in default of one remote value. The value itself lives in the SDK's store.
template <class T, class Default = T>
struct RemoteVariable {
    std::string_view key;
    Default builtIn;
    // For a number, and for a list of numbers in a text. One outside it is refused like one that cannot be read: an
    // error names the key, and the built-in value is used until one within it comes.
    json::NumberRange range = AmountRange;

    // For following later changes; unlike Value, it holds a refused number as it came.
    sdk::Observable<T>& Observe() const;
    T Value() const;
    operator T() const { return Value(); }
};

using BoolVariable = RemoteVariable<bool>;
using IntVariable = RemoteVariable<int>;
using DoubleVariable = RemoteVariable<double>;
using TextVariable = RemoteVariable<std::string, std::string_view>;

// A remote text that holds JSON. Its default is content/config/<key in lower case>.json, unless `file` names another.
struct JsonVariable {
    std::string_view key;
    std::string_view file = {};
    // Of every number in the table, but for those under the names that have a range of their own.
    json::NumberRange numbers = AmountRange;
    std::span<const json::MemberRange> memberRanges = {};

    json::NumberRanges Ranges() const { return {numbers, memberRanges}; }

    sdk::Observable<std::string>& Observe() const;
    std::string Value() const { return Observe().Value(); }
    std::string BuiltIn() const;

    // The text as a record, read leniently with its numbers in their range. One that cannot be read, or that the
    // record's Validate or `check` refuses with json::Require, logs an error and gives the built-in default. An empty
    // or null text gives that default silently; ask for an optional<T> to get nothing instead.
    template <class T>
    T Parse(const std::function<void(const T&)>& check = {}) const
    {
        T record{};
        ParseWith(
            requires { record.has_value(); },
            [&](const json::Document& document) {
                T parsed = document.As<T>(json::Mode::Lenient, Ranges());
                if (check)
                    check(parsed);
                record = std::move(parsed);
            });
        return record;
    }

private:
    void ParseWith(bool takesNull, const std::function<void(const json::Document&)>& read) const;
};

}  // namespace varnock::core
