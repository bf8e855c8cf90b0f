#include "engine/render/Model.h"

#include "engine/base/Content.h"
#include "engine/base/Lists.h"
#include "engine/render/ModelFile.h"
#include "engine/runtime/Scenes.h"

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

Models::Models()
{
    Scenes::Instance().onLoaded.Connect(*this, [this](const std::string&) { Forget(); });
}

std::shared_ptr<const Model> Models::Get(std::string_view name)
{
    const auto [entry, isNew] = Instance().built.try_emplace(std::string(name));
    Entry& found = entry->second;
    if (isNew)
        found.model = std::make_shared<Model>(Load(name));
    if (!found.model)
        throw json::Error(fmt::format("\"{}\" includes itself", name));
    found.idleLoads = 0;
    return found.model;
}

void Models::Forget()
{
    // Enough for a level and the menu around it, so that the next level of the same place finds its models built.
    constexpr int keptForLoads = 8;
    for (auto named = built.begin(); named != built.end();) {
        Entry& entry = named->second;
        if (entry.model)
            entry.idleLoads = entry.model.use_count() > 1 ? 0 : entry.idleLoads + 1;
        named = entry.idleLoads > keptForLoads ? built.erase(named) : std::next(named);
    }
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
