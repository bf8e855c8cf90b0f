#pragma once

#include "engine/base/Json.h"

namespace varnock::sdk {

using json::Json;

// A place inside a record, written "Name.Name[2].Name". With no parts it is the whole record.
struct PropertyPath {
    using Step = std::variant<std::string, size_t>;  // a member's name or a list index

    static std::optional<PropertyPath> Parse(std::string_view text);
    std::string ToString() const;
    bool IsStrictPrefixOf(const PropertyPath& other) const;

    std::vector<Step> parts;
};

enum class NumberEquality { ByValue, ByValueAndType };

// The order of an object's members does not matter.
bool DeepEquals(const Json& a, const Json& b, NumberEquality numbers = NumberEquality::ByValue);

// JSON Merge Patch (RFC 7396), except that a null is stored like any other value and removes nothing.
namespace JsonMerger {

// Both are objects. False only when they were equal, so merging a subset gives true although nothing changes.
bool Merge(Json& target, const Json& content);

// False when the value is there already. Throws when the path holds an index.
bool Merge(Json& target, const Json& value, const PropertyPath& path);

const Json* GetJTokenAtPath(const PropertyPath& path, const Json& container);

}  // namespace JsonMerger
}  // namespace varnock::sdk
