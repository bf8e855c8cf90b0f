#pragma once

#include "engine/ui/Ui.h"

// What stands on the screen in place of an ad. It outlives scenes, covers every game screen and works while paused.
namespace varnock::platform {

// A canvas above the game's own; a later layer is drawn over an earlier one.
enum class AdLayer { Banner, Page, Prompts };
void MakeAdCanvas(Object& root, AdLayer layer);
// What lies outside a safe area of the screen, in canvas units.
ui::Margins UnsafeMargins(const ui::Area& safePixels = ui::Canvases::Instance().SafeArea());

struct AdReward {
    std::string label;
    int amount = 0;
};

// Each of its buttons removes the page and raises one of the two events.
class TestAdPage : public Component {
public:
    static TestAdPage& Open(std::string name, bool rewarded, const std::string& adUnitId, const std::string& placement);

    Signal<const std::optional<AdReward>&> closed;
    Signal<> failedToShow;

private:
    void Build(bool rewarded, const std::string& adUnitId, const std::string& placement);
    void GrantReward();
    void Close(const std::optional<AdReward>& reward);

    Ref<ui::TextInput> rewardNameField;
    Ref<ui::TextInput> amountField;
};

// Made hidden; switch its object on to show it.
class TestBanner : public Component {
public:
    static constexpr float Height = 200;  // canvas units
    static TestBanner& Create(std::string name);

    void SetAtTop(bool top);
    void SetBackgroundColor(Color color) { background->color = color; }
    ui::Area ScreenArea() const { return banner->GetRect().ScreenArea(); }

    Signal<> bannerClicked;

private:
    void Build();
    void OnLateUpdate() override;

    bool atTop = false;
    ui::Area placedFor;
    Ref<ui::Box> background;
    Ref<ui::Button> banner;
};

}  // namespace varnock::platform
