#pragma once

#include "sdk/config/ConfigFields.h"
#include "sdk/config/JsonMerger.h"

namespace varnock::sdk {

// Merges a value into one record of the catalog: at a path, or as a whole object when the path is empty.
struct MergePatchOperation {
    std::string targetConfigId;
    PropertyPath propertyPath;
    json::Document newValue;

    // Whether the record counts as changed. Throws when the value cannot be merged.
    bool ApplyTo(Json& config) const;
};

struct Patch {
    std::string guid;  // changes whenever the content does
    std::vector<MergePatchOperation> operations;
};

// A patch as read for one update of the catalog.
struct CompletePatchData {
    Patch patch;
    std::string sourceName;
    int priority = 0;
};

// Applies the patches from the lowest priority to the highest, and returns the ids of the records that changed. An
// operation that fails is logged and skipped.
std::set<std::string> ApplyPatches(Json& catalog, std::vector<CompletePatchData> patches);

struct PatchingConfig {
    static constexpr std::string_view Id = "sdk-config-patching";

    // When false, a source's priority is its place in the list. One that is not listed is applied first.
    bool useAllPatchSources = true;
    std::vector<std::string> includedPatchSources;  // by their full names

    void Members(ConfigFields& field)
    {
        field("UseAllPatchSources", useAllPatchSources)("IncludedPatchSources", includedPatchSources);
    }
};

}  // namespace varnock::sdk
