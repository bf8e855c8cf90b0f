/*
 * Draws the chapter of the next mission as a road with a node for each level, a callout with the
 * target and the reward beside the current node, and the chosen agent on a separate stage. Create
 * builds the fixed parts once and leaves the window inactive; Show fills them and makes the nodes
 * anew each time. Two indices run through the code: a level's index, and its place in the layout's
 * points, which is one higher because of the lead-in.
 */
#include "menus/map/UISagaMap.h"

#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/SkinSystem.h"
#include "core/state/Loadout.h"
#include "menus/home/NextMission.h"
#include "menus/previews/RenderTextureView.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

using theme::Tone;
using ui::Anchor;

constexpr int resolution = 14;
constexpr float nodeSize = 104, currentNodeSize = nodeSize * 1.5f;
constexpr float calloutDistance = 96, calloutGap = 12;
constexpr float calloutOverlap = 8;  // over the rim of a node, which the road's bends often bring that close

// The road runs up the screen.
Vec2 OnMap(Vec2 point)
{
    // Swaps the axes but keeps the values as fractions of the road's rect, which is how nodes,
    // lines and callout are all placed.
    return {point.y, point.x};
}

// Away from the neighbouring nodes, unless the map's edge is too near.
bool PutsCalloutRight(const SagaPoints& points, int index)
{
    // A node left of 0.47 gets its callout on the right, and one right of 0.53 on the left. The
    // neighbours decide just for the strip between: at 0.5, with neighbours at 0.2 and 0.7, their
    // sum of 0.9 is below 1, so the callout goes right.
    constexpr float room = 0.47f;
    const float across = points.at(index).y;
    if (across < room || across > 1 - room)
        return across < room;
    return points.at(index - 1).y + points.at(index + 1).y < 2 * across;
}

void AddNode(ui::Parent map, Vec2 point, int index, int currentIndex, const combat::LevelConfig* level)
{
    const bool isBoss = level && level->isBossLevel;
    const bool isSpecial = level && level->isSpecialLevel;
    const bool isCurrent = index == currentIndex;
    const Tone ahead = isBoss ? Tone::Danger : isSpecial ? Tone::Premium : Tone::Plain;
    // Being current outranks being passed, and that outranks the kind of level, so a beaten boss
    // has the Confirm tone but keeps its skull. A level without a config counts as plain.
    const Tone tone = isCurrent ? Tone::Action : index < currentIndex ? Tone::Confirm : ahead;
    // The current node measures 156 even for a boss; otherwise a boss measures about 140 and the
    // rest 104.
    const float size = isCurrent ? currentNodeSize : nodeSize * (isBoss ? 1.35f : 1);

    auto& node = ui::AddRect(map, "node").CenterOn(OnMap(point)).Size(size, size);
    if (isCurrent) {
        theme::Glow(node, size * 3);
        theme::KeepPulsing(node.GetObject(), 0.1f);
    }
    auto& disc = theme::Medal(node, "disc", tone).Fill();
    if (isBoss)
        theme::Picture(disc, "icons/skull", size * 0.66f).Place(Anchor::Center);
    else if (isSpecial || index < currentIndex)
        theme::Symbol(disc, isSpecial ? "gps_fixed" : "check", size * 0.64f, theme::InkOn(tone)).Place(Anchor::Center);
    else
        (isCurrent ? theme::Heading(disc) : theme::Label(disc))
            .SetText(std::to_string(index + 1))
            .Colored(theme::InkOn(tone));
}

}  // namespace

UISagaMap& UISagaMap::Create(ui::Parent parent, ui::Parent agentStage)
{
    auto& window = ui::AddMask(parent, "sagaMap", theme::Corner).Fill();
    auto& map = window.GetObject().Add<UISagaMap>();
    // A faint backdrop of the whole window, not a band across its middle.
    map.areaIcon = ui::AddImage(window, "areaIcon", "", White.WithAlpha(0.07f)).Fitted(ui::Image::Fit::Cover).Fill();

    // The inset exceeds the current node's radius of 78, so a node centred on the road's edge
    // still fits within the mask.
    auto& road = ui::AddRect(window, "road").Fill({110, 100});
    map.lineNext = ui::Add<ui::Polyline>(road, "lineNext");
    map.lineNext->color = theme::Lighter(theme::color::Edge, 0.15f);
    map.lineNext->width = 14;
    map.lineNext->dotSpacing = 30;
    map.linePrev = ui::Add<ui::Polyline>(road, "linePrev");
    map.linePrev->color = theme::Darker(theme::color::Confirm, 0.2f);
    map.linePrev->width = 18;
    map.nodesContainer = ui::AddRect(road, "nodesContainer");

    auto& flag = theme::Pill(road, "callout", 80);
    flag.border = 4;
    flag.borderColor = theme::color::Action;
    map.callout = flag.GetRect();
    map.targetIcon = theme::Picture(flag, "", 56);
    map.bountyText = theme::Amount(flag, "icons/coin", theme::style::Label).text;

    map.agentRenderTexture = RenderTextureView::Create(agentStage, "agentRenderTexture");
    window.GetObject().SetActive(false);
    return map;
}

void UISagaMap::Show(const NextMission& next)
{
    GetObject().SetActive(true);
    const auto& levels = ChapterDataOf(next.info).levels;
    const int current = next.info.levelIndex;
    const SagaPoints points = SagaLayout::Of(next.info.chapterIndex, Count(levels));
    DrawRoad(points, current);
    nodesContainer->GetObject().DestroyChildren();
    // The container has to hold one child for each level, in level order, since PlaceCallout skips
    // the current node by that index.
    for (int i = 0; i < Count(levels); ++i)
        AddNode(nodesContainer, points[i + 1], i, current,
                combat::ChapterConfig::Instance().GetLevelConfig(levels[i].levelID));

    targetIcon->SetSprite(next.TargetSprite());
    bountyText->SetText(std::to_string(next.reward));
    // Comes after the nodes are made and the callout has its sprite and amount, because it
    // measures them.
    PlaceCallout(OnMap(points.at(current + 1)), PutsCalloutRight(points, current + 1), current);
    areaIcon->SetSprite(next.level.sceneSprite);
    ShowAgent();
}

// Beside the node on the side that the road suggests, else on the other side, over it or under it: the first place
// where it covers no other node beyond its rim and stays in the window, or else the one where it covers the least.
void UISagaMap::PlaceCallout(Vec2 here, bool toTheRight, int currentNodeIndex)
{
    const float side = toTheRight ? 1.f : -1.f, clearance = currentNodeSize / 2 + calloutGap;
    // Each place pairs the callout's own anchor with an offset from the node's centre. To the
    // right, its left edge sits 96 from the centre, 18 beyond the current node's rim; over or
    // under, it keeps calloutGap from the rim.
    const std::array<std::pair<Vec2, Vec2>, 4> places{{
        {side < 0 ? Anchor::Right : Anchor::Left, {side * calloutDistance, 0}},
        {side < 0 ? Anchor::Left : Anchor::Right, {-side * calloutDistance, 0}},
        {Anchor::Bottom, {0, clearance}},
        {Anchor::Top, {0, -clearance}},
    }};
    const auto put = [&](const std::pair<Vec2, Vec2>& place) {
        callout->Anchors(here, here, place.first);
        callout->Offset(place.second);
    };
    // How deep it reaches into other nodes, or out of the window.
    const auto cover = [&] {
        ui::Rect& window = GetRect();
        const ui::Area area = callout->AreaIn(window), room = window.LocalArea();
        // A component is positive where the callout sticks out of the window and negative where it
        // has room to spare.
        const Vec2 out = glm::max(room.min - area.min, area.max - room.max);
        float depth = std::max(out.x, out.y);
        const auto& nodes = nodesContainer->GetObject().Children();
        for (int i = 0; i < Count(nodes); ++i) {
            if (i == currentNodeIndex)
                continue;
            const ui::Area disc = ui::Rect::Of(*nodes[i]).AreaIn(window);
            // The point of the callout closest to the disc's centre. With a radius of 52 and that
            // point 46 away, the callout reaches 6 into the node, which calloutOverlap allows; at
            // 40 away it reaches 12, and the next place is tried.
            const Vec2 nearest = glm::clamp(disc.Centre(), area.min, area.max);
            depth = std::max(depth, disc.Size().x / 2 - glm::distance(nearest, disc.Centre()));
        }
        return depth;
    };
    float least = std::numeric_limits<float>::max();
    const std::pair<Vec2, Vec2>* best = &places[0];
    for (const auto& place : places) {
        // The callout has to be moved first, as cover measures it where it stands.
        put(place);
        const float depth = cover();
        if (depth <= calloutOverlap)
            return;
        if (depth < least) {
            least = depth;
            best = &place;
        }
    }
    // The loop leaves the callout at the last place tried, so the best one has to be put back. On
    // a tie the earlier place wins.
    put(*best);
}

void UISagaMap::DrawRoad(const SagaPoints& points, int currentNodeIndex)
{
    linePrev->points.clear();
    lineNext->points.clear();
    for (const Vec2& sample : BezierSpline(points).GetSplinePoints(resolution)) {
        // The points here are one ahead of the level index: for level 2, points[3] is its own node
        // and points[2] the node before. The line behind therefore ends at the current node while
        // the line ahead starts one node earlier, and both cover the stretch between.
        if (sample.x <= points.at(currentNodeIndex + 1).x)
            linePrev->points.push_back(OnMap(sample));
        if (sample.x >= points.at(currentNodeIndex).x)
            lineNext->points.push_back(OnMap(sample));
    }
}

void UISagaMap::ShowAgent()
{
    // A negative index, with no agent to look up, falls back to the first one.
    const int agent = std::max(core::Loadout::Instance().currentAgentIndex.Get(), 0);
    const std::string& name = combat::AgentSystem::Instance().agentModels.at(agent).name;
    agentRenderTexture->ShowAgent(agent, combat::SkinSystem::Instance().GetSkinName(name), FavouriteWeaponOf(agent));
}

}  // namespace varnock::menus
