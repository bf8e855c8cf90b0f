/*
 * Builds the full-screen page and the banner that appear where an ad would be. Open and Create
 * spawn an object in the persistent scene, and its component then builds its own content. The page
 * ends itself by a button and reports through closed or failedToShow, while the banner stays until
 * its owner destroys it and moves itself when the safe area changes.
 */
#include "platform/ads/TestAds.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/Scenes.h"
#include "theme/Theme.h"

namespace varnock::platform {

namespace {

// The layer is added to this, which gives 10000 for Banner, 10001 for Page and 10002 for Prompts.
constexpr int LowestSortOrder = 10'000;

// A named line of the page's small print.
ui::Rect& DetailLine(ui::Parent details, std::string_view key)
{
    auto& line = ui::AddRow(details, "line", {.spacing = theme::Gap});
    theme::Caption(line, key).Align(ui::Anchor::Left).Width(380);
    return line;
}

void Detail(ui::Parent details, std::string_view name, std::string_view key, const std::string& value)
{
    ui::AddText(DetailLine(details, key), name, theme::style::Sentence, value).Align(ui::Anchor::Right).Flex();
}

ui::TextInput& Field(ui::Parent details, std::string_view name, std::string_view key, std::string_view value)
{
    auto& field = theme::TextField(DetailLine(details, key), name).Flex();
    field.SetText(value);
    return field;
}

}  // namespace

void MakeAdCanvas(Object& root, AdLayer layer)
{
    ui::MakeCanvas(root, LowestSortOrder + static_cast<int>(layer));
    root.tag = theme::ScreenTag;
}

ui::Margins UnsafeMargins(const ui::Area& safePixels)
{
    // Pixels are turned into canvas units, with y counted up from the bottom. On a screen 2000
    // pixels high with a safe area from 100 to 1840 and 2 pixels per unit, the bottom margin is 50
    // and the top one 80.
    const Vec2 low = safePixels.min / ui::Canvases::PixelsPerUnit();
    const Vec2 high = (Application::ScreenSize() - safePixels.max) / ui::Canvases::PixelsPerUnit();
    return {low.x, high.y, high.x, low.y};
}

TestAdPage& TestAdPage::Open(std::string name, bool rewarded, const std::string& adUnitId, const std::string& placement)
{
    // The component is added and filled inside the build step, because Get looks for it as soon as
    // Spawn returns. The captured references need to last no longer than that.
    const auto build = [&](Object& root) { root.Add<TestAdPage>().Build(rewarded, adUnitId, placement); };
    return *Scenes::Persistent().Spawn(std::move(name), build).Get<TestAdPage>();
}

void TestAdPage::Build(bool rewarded, const std::string& adUnitId, const std::string& placement)
{
    using theme::Tone;
    Object& root = GetObject();
    MakeAdCanvas(root, AdLayer::Page);
    theme::Backdrop(root).GetObject().name = "background";
    auto& page =
        ui::AddColumn(root, "page", {.spacing = theme::Gap, .padding = theme::Margin * 2, .align = ui::Anchor::Center});
    page.Fill(UnsafeMargins());

    theme::Prize(page, "symbol:ondemand_video", 520, theme::color::Gems);
    theme::Title(page, rewarded ? "test_ad_rewarded" : "test_ad_interstitial").GetObject().name = "title";
    theme::Sentence(page, "test_ad_note");

    auto& details = theme::Panel(page, "details").Margin({0, theme::Margin});
    details.Column({.spacing = theme::Gap, .padding = theme::Margin});
    Detail(details, "placement-name-field", "test_ad_placement", placement);
    Detail(details, "ad-unit-id-field", "test_ad_unit", adUnitId);
    // Only a rewarded page has the two fields. GrantReward reads both, and is reachable only
    // through the button made in this same branch.
    if (rewarded) {
        rewardNameField = Field(details, "reward-name-field", "test_ad_reward", "reward");
        amountField = Field(details, "amount-field", "test_ad_amount", "1");
        theme::Button(page, "grant-reward-button", "test_ad_grant", Tone::Confirm)
            .onClick.Connect(*this, &TestAdPage::GrantReward);
    }

    // The empty braces make an optional without a value, which tells listeners that no reward was
    // earned.
    theme::Button(page, "close-button", "test_ad_close", rewarded ? Tone::Plain : Tone::Action)
        .onClick.Connect(*this, [this] { Close({}); });
    theme::QuietButton(page, "fail-to-show-button", "test_ad_fail").onClick.Connect(*this, [this] {
        GetObject().DestroyNow();
        failedToShow.Raise();
    });
}

void TestAdPage::GrantReward()
{
    // The texts are read while the fields still exist, since Close destroys the page. An amount
    // that cannot be parsed becomes 0, and the reward is reported all the same.
    Close(AdReward{rewardNameField->GetText(), ParseInt(amountField->GetText()).value_or(0)});
}

void TestAdPage::Close(const std::optional<AdReward>& reward)
{
    GetObject().DestroyNow();
    closed.Raise(reward);
}

TestBanner& TestBanner::Create(std::string name)
{
    Object& object = Scenes::Persistent().Spawn(std::move(name), [](Object& root) { root.Add<TestBanner>().Build(); });
    object.SetActive(false);
    return *object.Get<TestBanner>();
}

void TestBanner::Build()
{
    MakeAdCanvas(GetObject(), AdLayer::Banner);
    background = ui::AddBox(ui::AddRect(*this, "banner-container"), "banner-background", {.color = Transparent});
    banner = theme::CardButton(background, "banner").Height(Height).Row({.spacing = theme::Gap});
    banner->sinks = false;
    banner->GetObject().Get<ui::Box>()->radius = 0;
    banner->onClick.Connect(*this, [this] { bannerClicked.Raise(); });
    theme::Symbol(banner, "ondemand_video", 80, theme::color::Muted);
    theme::Label(banner, "test_ad_banner").Colored(theme::color::Muted);
    // This comes last because it lays out the background made above. It also records the safe area
    // with which OnLateUpdate compares.
    SetAtTop(false);
}

void TestBanner::SetAtTop(bool top)
{
    atTop = top;
    placedFor = ui::Canvases::Instance().SafeArea();
    // Only the inset at the banner's own edge is kept, along with those at the sides. With 40
    // units unsafe above and 20 below, a top banner is padded by 40 above and 0 below, a bottom
    // banner by 0 above and 20 below. The background fills the unsafe strip while the banner stays
    // inside the safe area.
    ui::Margins padding = UnsafeMargins(placedFor);
    (top ? padding.bottom : padding.top) = 0;
    (top ? background->Top() : background->Bottom()).Column({.padding = padding});
}

void TestBanner::OnLateUpdate()
{
    // SetAtTop stores the new area, so the layout is redone once per change and not on every
    // frame.
    if (placedFor != ui::Canvases::Instance().SafeArea())
        SetAtTop(atTop);
}

}  // namespace varnock::platform
