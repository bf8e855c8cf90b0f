/*
 * Applies merge operations to the catalog's records in place. Patches run in order of priority, so
 * on the same member the later one wins. Errors are caught around each single operation, which
 * lets the rest of its patch go on.
 */
#include "sdk/config/Patch.h"

#include "engine/base/JsonTree.h"
#include "sdk/logging/Logger.h"

namespace varnock::sdk {

bool MergePatchOperation::ApplyTo(Json& config) const
{
    // This check stands outside the try, so its error carries neither the record's id nor the
    // path.
    if (propertyPath.parts.empty()) {
        json::Require(config.is_object() && newValue.Raw().is_object(), "Only objects can be merged.");
        return JsonMerger::Merge(config, newValue.Raw());
    }
    try {
        json::Require(config.is_object(), "The catalog's entry is not an object.");
        return JsonMerger::Merge(config, newValue.Raw(), propertyPath);
    } catch (const std::exception&) {
        std::throw_with_nested(std::runtime_error(fmt::format(
            "Failed to apply merge operation.\nConfigId: '{}'\nPath: '{}'", targetConfigId, propertyPath.ToString())));
    }
}

std::set<std::string> ApplyPatches(Json& catalog, std::vector<CompletePatchData> patches)
{
    // The sort is stable, so equal priorities keep the order given: 2, 1, 1 runs as second, third,
    // first.
    std::ranges::stable_sort(patches, {}, &CompletePatchData::priority);
    std::set<std::string> modifiedConfigIds;
    for (const CompletePatchData& data : patches) {
        for (const MergePatchOperation& operation : data.patch.operations) {
            const std::string& id = operation.targetConfigId;
            // Both forms of merge need an object as their target, so a new record starts as an
            // empty one.
            if (!catalog.contains(id))
                catalog[id] = Json::object();
            try {
                if (operation.ApplyTo(catalog[id]))
                    modifiedConfigIds.insert(id);
            } catch (const std::exception& error) {
                Log::Error("Failed to apply patch operation 'MergePatchOperation'\nConfig Id: {}\nSource: {}\n{}", id,
                           data.sourceName, DescribeException(error));
            }
        }
    }
    return modifiedConfigIds;
}

}  // namespace varnock::sdk
