/*
 * Reads and prints property paths, compares JSON trees and merges one tree into another in place.
 * A merge at a path wraps its value in one object for each part and then runs as a whole-object
 * merge, so both forms end in the same recursion. Both compare before they write, and callers
 * learn from the result whether there was a difference.
 */
#include "sdk/config/JsonMerger.h"

#include "engine/base/JsonTree.h"

#include <charconv>

namespace varnock::sdk {
namespace {

// Goes deeper only where both sides are objects. Anything else, lists and nulls included, replaces
// the member whole: {"a": {"x": 1}} with {"a": {"y": 2}} keeps x and gains y, but [1, 2] with [3]
// becomes [3].
void MergeMembers(Json& target, const Json& content)
{
    for (const auto& [name, value] : content.items()) {
        Json& member = target[name];
        if (member.is_object() && value.is_object())
            MergeMembers(member, value);
        else
            member = value;
    }
}

// The value wrapped in one object for each part of the path.
Json CreateWithProperty(const PropertyPath& path, Json value)
{
    // Built from the inside out: for "A.B" and 5 the first round gives {"B": 5} and the second
    // {"A": {"B": 5}}. An empty path returns the value unwrapped.
    for (auto part = path.parts.rbegin(); part != path.parts.rend(); ++part) {
        const auto* name = std::get_if<std::string>(&*part);
        if (!name)
            throw std::invalid_argument("Path contains index which is not supported.");
        Json outer = Json::object();
        outer[*name] = std::move(value);
        value = std::move(outer);
    }
    return value;
}

}  // namespace

std::optional<PropertyPath> PropertyPath::Parse(std::string_view text)
{
    PropertyPath path;
    while (!text.empty()) {
        if (text.front() == '[') {
            size_t index = 0;
            auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), index);
            text.remove_prefix(end - text.data());
            if (error != std::errc() || !text.starts_with(']'))
                return {};
            text.remove_prefix(1);
            path.parts.emplace_back(index);
            continue;
        }
        // Any part after the first needs a dot before a name, so "A[2]B" fails here. "A..B", ".A"
        // and "A." fail below, where the name comes out empty.
        if (!path.parts.empty()) {
            if (text.front() != '.')
                return {};
            text.remove_prefix(1);
        }
        std::string_view name = text.substr(0, text.find_first_of(".[]"));
        if (name.empty())
            return {};
        path.parts.emplace_back(std::string(name));
        text.remove_prefix(name.size());
    }
    return path;
}

std::string PropertyPath::ToString() const
{
    std::string text;
    for (const Step& part : parts) {
        if (const auto* name = std::get_if<std::string>(&part))
            text += (text.empty() ? "" : ".") + *name;
        else
            text += fmt::format("[{}]", std::get<size_t>(part));
    }
    return text;
}

bool PropertyPath::IsStrictPrefixOf(const PropertyPath& other) const
{
    // The sizes are compared first because std::equal would otherwise read past the end of a
    // shorter path.
    return parts.size() < other.parts.size() && std::equal(parts.begin(), parts.end(), other.parts.begin());
}

bool DeepEquals(const Json& a, const Json& b, NumberEquality numbers)
{
    auto equal = [numbers](const Json& x, const Json& y) { return DeepEquals(x, y, numbers); };
    if (a.is_array() && b.is_array())
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), equal);
    if (a.is_object() && b.is_object()) {
        for (const auto& [name, value] : a.items()) {
            if (!b.contains(name) || !equal(value, b[name]))
                return false;
        }
        // The loop has found each member of a in b, so equal sizes rule out extra members in b.
        return a.size() == b.size();
    }
    if (numbers == NumberEquality::ByValueAndType && a.is_number_float() != b.is_number_float())
        return false;
    return a == b;
}

bool JsonMerger::Merge(Json& target, const Json& content)
{
    if (DeepEquals(target, content))
        return false;
    MergeMembers(target, content);
    return true;
}

bool JsonMerger::Merge(Json& target, const Json& value, const PropertyPath& path)
{
    // An equal value ends the call before the path is turned into objects, so a path with an index
    // then returns false instead of throwing.
    if (const Json* present = GetJTokenAtPath(path, target); present && DeepEquals(*present, value))
        return false;
    Json content = CreateWithProperty(path, value);
    // Only an empty path with a value that is no object gets here, since a named part always
    // yields an object.
    if (!content.is_object()) {
        throw std::runtime_error(
            fmt::format("Property path '{}' does not point to a JObject. Cannot merge.", path.ToString()));
    }
    return Merge(target, content);
}

const Json* JsonMerger::GetJTokenAtPath(const PropertyPath& path, const Json& container)
{
    // Names step only into objects and indexes only into lists; the first step that does not fit
    // gives null. The result points into the container itself, which an empty path returns whole.
    const Json* token = &container;
    for (const auto& part : path.parts) {
        const auto* name = std::get_if<std::string>(&part);
        if (name && token->is_object() && token->contains(*name))
            token = &(*token)[*name];
        else if (!name && token->is_array() && std::get<size_t>(part) < token->size())
            token = &(*token)[std::get<size_t>(part)];
        else
            return nullptr;
    }
    return token;
}

}  // namespace varnock::sdk
