// Bars for the stats and levels of weapons and agents. They animate on game time.
#pragma once

#include "engine/ui/Ui.h"

namespace varnock::core {

// A stat, and what it would become: a gain sticks out behind the bar, and a loss is left showing behind it.
class StatBar : public ui::Widget<StatBar> {
public:
    // The symbol is a glyph of the icon font, and the key names the stat.
    static StatBar& Create(ui::Parent parent, std::string_view name, const std::string& symbol, std::string_view key);

    void Fill(float currentStatValue, float nextStatValue, float minValue, float maxValue, bool isAnimated);

    Ref<ui::Box> frontBar;
    Ref<ui::Box> backBar;
    Ref<ui::Text> statValue;

private:
    Tween animation;
};

// A level out of a maximum, coloured by how it compares with the one before.
class StatPanelItem : public ui::Widget<StatPanelItem> {
public:
    static StatPanelItem& Create(ui::Parent parent, std::string_view name, std::string_view key, int maxUpgradePoint);

    void UpdateView(int value, int previousLevel);

private:
    Ref<ui::Text> levelText;
    Ref<ui::Box> progressBar;
    int maxUpgradePoint = 1;
};

// A StatBar with a button that can be pressed, and shines, while the player has the coins. It does not take them.
class UpgradeItem : public ui::Widget<UpgradeItem> {
public:
    static UpgradeItem& Create(ui::Parent parent, std::string_view name, const std::string& symbol,
                               std::string_view key);

    void Init(std::function<void()> upgradeAction);
    void Fill(float currentValue, float nextValue, float minValue, float maxValue, int newPrice, bool isAnimated);
    void SetAsMax(float statValue, float minValue, float maxValue);

private:
    void OnUpgradeClick();
    void ApplyMoneyRule();

    Ref<StatBar> statBar;
    Ref<ui::Button> upgradeButton;
    Ref<ui::Shine> upgradeButtonShiny;
    Ref<ui::Shine> upgradeShiny;
    std::function<void()> upgradeCallback;
    int price = 0;
    bool isMaxLevel = false;
};

// The steps bought towards the next level, the newest one blinking. It stays switched off until Init.
class UpgradeBar : public ui::Widget<UpgradeBar> {
public:
    static UpgradeBar& Create(ui::Parent parent, std::string_view name);

    // Once.
    void Init();
    void UpdateView(bool isMaxLevel, int upgradeCount);

private:
    static void Enable(ui::Box& segment, bool isEnabled, bool isUpgradeTarget);

    std::vector<Ref<ui::Box>> barItems;
};

}  // namespace varnock::core
