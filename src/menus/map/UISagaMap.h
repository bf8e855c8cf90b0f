#pragma once

#include "engine/ui/Ui.h"
#include "menus/map/SagaLayout.h"

namespace varnock::menus {

struct NextMission;
class RenderTextureView;

// The current chapter as a road that winds up the menu, with a node for each level. It is hidden until it is shown.
class UISagaMap : public ui::Widget<UISagaMap> {
public:
    // The chosen agent stands in `agentStage`.
    static UISagaMap& Create(ui::Parent parent, ui::Parent agentStage);

    void Show(const NextMission& next);

private:
    void PlaceCallout(Vec2 here, bool toTheRight, int currentNodeIndex);
    void DrawRoad(const SagaPoints& points, int currentNodeIndex);
    void ShowAgent();

    Ref<ui::Image> areaIcon;
    Ref<ui::Polyline> linePrev;
    Ref<ui::Polyline> lineNext;
    Ref<ui::Rect> nodesContainer;
    Ref<ui::Rect> callout;  // beside the next level's node
    Ref<ui::Image> targetIcon;
    Ref<ui::Text> bountyText;
    Ref<RenderTextureView> agentRenderTexture;
};

}  // namespace varnock::menus
