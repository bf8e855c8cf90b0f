#pragma once

#include "core/save/DataManager.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class ObjectFlow;
class PathItem;
}  // namespace varnock::core

namespace varnock::menus {

// The track of a chapter: a stretch for each level, and its boss at the end.
class ChapterProgressPanel : public ui::Widget<ChapterProgressPanel> {
public:
    static ChapterProgressPanel& Create(ui::Parent parent);

    void Init(core::LevelInfo info);
    // Moves on from the level that it was given. After the chapter's last it pays the chapter's gems, and flies them.
    Routine Progress(Ref<core::ObjectFlow> diamondFlow);

private:
    Routine CompleteChapter(Ref<core::ObjectFlow> diamondFlow);

    Ref<ui::Text> chapterNameText;
    Ref<ui::Text> countText;
    Ref<ui::Rect> pathParent;
    Ref<ui::Image> bossIcon;
    Ref<Object> killIcon;
    Ref<ui::Shine> chestShiny;
    std::vector<Ref<core::PathItem>> pathImages;
    core::LevelInfo levelInfo;
};

}  // namespace varnock::menus
