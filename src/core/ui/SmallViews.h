#pragma once

#include "engine/ui/Ui.h"

namespace varnock::combat {
struct LevelConfig;
}

namespace varnock::core {

// A number that pops up. It starts hidden.
class RewardView : public ui::Widget<RewardView> {
public:
    static RewardView& Create(ui::Parent parent, std::string_view name);

    void Show(int value);
    void Hide() { valueText->GetObject().SetActive(false); }

private:
    Ref<ui::Text> valueText;
};

// A price in coins, which turns red while the player has too few.
class PriceTagView : public ui::Widget<PriceTagView> {
public:
    static PriceTagView& Create(ui::Parent parent, std::string_view name);

    void Init(int newPrice);
    void OnChange(int money);

private:
    Ref<ui::Text> valueText;
    int price = 0;
};

// A chosen perk, with a badge once it has been chosen more than once.
class ActivePerkItemView : public ui::Widget<ActivePerkItemView> {
public:
    static ActivePerkItemView& Create(ui::Parent parent, std::string_view name);

    void Init(std::string perkKey, const std::string& icon);
    void IncrementCount();
    void FillCountInfo();
    const std::string& Key() const { return key; }

private:
    Ref<ui::Image> perkIcon;
    Ref<Object> countObject;
    Ref<ui::Text> countText;
    std::string key;
    int count = 0;
};

// One level on a chapter's path: a stretch of bar, with a mark on it for a special or a hard level.
class PathItem : public ui::Widget<PathItem> {
public:
    static PathItem& Create(ui::Parent row, std::string_view name);

    void Init(const combat::LevelConfig& targetLevel);

    Ref<ui::Box> pathImage;

private:
    Ref<Object> targetLevelIcon;
    Ref<Object> hardLevelIcon;
};

}  // namespace varnock::core
