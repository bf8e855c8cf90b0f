/*
 * Builds models from their files once and hands out the same one to whoever asks. Including a
 * model calls Get again from within a build, and the map entry made beforehand tells a loop from a
 * finished model.
 */
#include "engine/render/Model.h"

#include "engine/base/Content.h"
#include "engine/base/Lists.h"
#include "engine/render/ModelFile.h"

namespace varnock::render {
namespace {

std::string PathOf(std::string_view name)
{
    return fmt::format("models/{}.json", name);
}

Model Load(std::string_view name)
{
    try {
        if (const auto file = Content::Load<ModelFile>(PathOf(name)))
            return file->Build();
    } catch (const json::Error& error) {
        Log::Error("content/{}: {}", PathOf(name), error.what());
    }
    return {};
}

}  // namespace

const Model::Node* Model::FindNode(std::string_view name) const
{
    return FindIf(nodes, [&](const Node& node) { return node.name == name; });
}

std::shared_ptr<const Model> Models::Get(std::string_view name)
{
    // The null entry goes in before loading. If a includes b and b includes a, the second request
    // for a finds it and throws; the Load of b logs that, and b comes out empty.
    const auto [entry, isNew] = Instance().built.try_emplace(std::string(name));
    if (isNew)
        entry->second = std::make_shared<Model>(Load(name));
    if (!entry->second)
        throw json::Error(fmt::format("\"{}\" includes itself", name));
    return entry->second;
}

void Models::ReleaseUnused()
{
    // A count of 1 is the map's own hold.
    std::erase_if(Instance().built, [](const auto& entry) { return entry.second && entry.second.use_count() == 1; });
}

bool Models::Exists(std::string_view name)
{
    return Content::Exists(PathOf(name));
}

std::shared_ptr<const Model> Models::Build(const json::Document& description)
{
    return std::make_shared<Model>(description.As<ModelFile>(json::Mode::Strict).Build());
}

}  // namespace varnock::render
