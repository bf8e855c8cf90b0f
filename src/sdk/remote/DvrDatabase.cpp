#include "sdk/remote/DvrDatabase.h"

#include "engine/base/JsonTree.h"
#include "sdk/config/JsonMerger.h"

namespace varnock::sdk {

std::string_view GetKeyWithoutLegacyPrefix(std::string_view key)
{
    constexpr std::string_view TypeLetters = "BbIiFfSs";
    const bool prefixed = key.size() >= 2 && key[1] == '_' && TypeLetters.find(key[0]) != std::string_view::npos;
    return prefixed ? key.substr(2) : key;
}

std::string DvrLookupName(std::string_view key)
{
    return ToLower(GetKeyWithoutLegacyPrefix(key));
}

void DvrDatabase::Update(const json::Document& parameters)
{
    if (!parameters.Raw().is_object())
        return;
    // A value that cannot be used costs its own key only, which keeps its last value.
    for (const auto& [name, token] : parameters.Raw().items()) {
        try {
            const auto* held = raw.TryGet(name);
            if (!held || !DeepEquals(held->Value().Raw(), token, NumberEquality::ByValueAndType))
                SetCollectionParameter(name, token);
        } catch (const std::exception& error) {
            logger.LogError(error, "There was an error trying to update DVR database, at {}", name);
        }
    }
}

void DvrDatabase::SetCollectionParameter(const std::string& name, const Json& token)
{
    if (token.is_null()) {
        logger.LogWarning("Cannot recognize standard type Null : please get in touch with your publishing manager.");
        return;
    }
    // The raw value follows only a value that was taken, so that a refused one is tried again when it comes back.
    const json::Document value(token);
    if (token.is_structured())
        strings.AddOrSet(name, value.Text());
    else if (token.is_number_integer())
        ints.AddOrSet(name, value.As<int>());
    else if (token.is_number_float())
        doubles.AddOrSet(name, value.As<double>());
    else if (token.is_string())
        strings.AddOrSet(name, value.As<std::string>());
    else
        booleans.AddOrSet(name, value.As<bool>());
    raw.AddOrSet(name, value);
}

}  // namespace varnock::sdk
