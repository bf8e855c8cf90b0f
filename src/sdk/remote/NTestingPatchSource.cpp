/*
 * Turns remote parameters into a patch of the SDK's config records. Initialize subscribes to
 * configUpdated and builds sortedBindings from two config records: valid entries only, shortest
 * path first, one for each property. ReadPatchAsync looks up the current raw value of each binding
 * and makes it one operation. When the applied hash changes, OnConfigUpdated renews the patch guid
 * and asks for a catalog update.
 */
#include "sdk/remote/NTestingPatchSource.h"

#include "engine/base/Lists.h"
#include "sdk/foundation/Identifiers.h"
#include "sdk/remote/ZephalConfig.h"

namespace varnock::sdk {

namespace {

struct NTestingBindingsConfig {
    static constexpr std::string_view Id = "sdk-n-testing-bindings";

    std::vector<ConfigBinding> bindings;
    void Members(ConfigFields& field) { field("Bindings", bindings); }
};

struct NTestingSettings {
    static constexpr std::string_view Id = "sdk-n-testing";

    std::vector<ConfigBinding> configBindings;
    void Members(ConfigFields& field) { field("ConfigBindings", configBindings); }
};

}  // namespace

void NTestingPatchSource::Initialize()
{
    configUpdated = Zephal::Config::Instance().configUpdated.Connect(*this, &NTestingPatchSource::OnConfigUpdated);

    // A copy, so appending the second list leaves the config record alone. The order matters: when
    // both records bind the same property, the stable sort keeps this one's entry ahead, and
    // Register ignores the later one.
    auto bindings = Config::GetService().GetConfig<NTestingBindingsConfig>().bindings;
    std::ranges::copy(Config::GetService().GetConfig<NTestingSettings>().configBindings, std::back_inserter(bindings));

    std::vector<Entry> valid;
    for (const ConfigBinding& binding : bindings) {
        // A binding with an unparsable path or an empty name is dropped without a warning.
        const auto path = PropertyPath::Parse(binding.configPropertyPath);
        if (path && !binding.nTestingVariableName.empty() && !binding.configId.empty())
            valid.push_back({binding, *path});
    }
    // Register depends on this order too: it looks for overlapping paths only among earlier
    // entries, and a strict prefix has fewer parts.
    std::ranges::stable_sort(valid, {}, [](const Entry& entry) { return entry.path.parts.size(); });
    for (const Entry& entry : valid)
        Register(entry);
}

Task<Patch> NTestingPatchSource::ReadPatchAsync()
{
    Patch patch{patchGuid};
    for (const Entry& binding : sortedBindings)
        if (const auto* value = Zephal::Config::Database().raw.TryGet(binding.nTestingVariableName))
            patch.operations.push_back({binding.configId, binding.path, value->Value()});
    co_return patch;
}

void NTestingPatchSource::Register(const Entry& entry)
{
    const Entry* taken = FindIf(sortedBindings, [&](const Entry& earlier) {
        return earlier.configId == entry.configId && earlier.configPropertyPath == entry.configPropertyPath;
    });
    if (taken) {
        Log::Warning("N-Testing parameter '{0}' and '{1}' are bound to the same config property '{2}.{3}'. "
                     "The binding '{0}' will be ignored.",
                     entry.nTestingVariableName, taken->nTestingVariableName, entry.configId, entry.configPropertyPath);
        return;
    }
    // An overlap is only warned about. Both bindings stay, and the deeper one is applied after the
    // other.
    for (const Entry& earlier : sortedBindings) {
        if (earlier.configId == entry.configId && earlier.path.IsStrictPrefixOf(entry.path)) {
            Log::Warning("Inconsistent property binding detected. N-Testing parameter '{}' and '{}' modify overlapping "
                         "config properties:\n'{}' and\n'{}'.",
                         earlier.nTestingVariableName, entry.nTestingVariableName, earlier.configPropertyPath,
                         entry.configPropertyPath);
        }
    }
    sortedBindings.push_back(entry);
}

void NTestingPatchSource::OnConfigUpdated()
{
    const auto& applied = Zephal::Config::Instance().segmentationIdentifiers.configHash;
    // Stores the applied hash and compares the previous one with it: "a" after "a" stops here, "b"
    // after "a" goes on.
    if (std::exchange(configHash, applied) == applied)
        return;
    patchGuid = Identifiers::NewGuid();
    Config::RequestCatalogUpdate();
}

}  // namespace varnock::sdk
