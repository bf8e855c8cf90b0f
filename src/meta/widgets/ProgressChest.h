#pragma once

#include "engine/ui/Ui.h"

namespace varnock::meta {

// A chest on a progress bar.
class ProgressChest : public ui::Widget<ProgressChest> {
public:
    static constexpr float rattleSeconds = 0.45f;

    // The kinds are "wood", "bronze", "silver" and "gold".
    static std::string SpriteOf(std::string_view kind, bool open = false);
    static ProgressChest& Create(ui::Parent parent, std::string kind, float size);

    void SetOpen(bool open) { image->SetSprite(SpriteOf(kind, open)); }
    // Rattles, and then springs open.
    void Open();

private:
    std::string kind;
    Ref<ui::Image> image;
    Ref<ui::Particles> openVfx;
};

}  // namespace varnock::meta
