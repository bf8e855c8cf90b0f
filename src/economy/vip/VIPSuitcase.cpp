/*
 * Builds a store banner that shows exactly one of subscribe, claim or countdown, decided anew in
 * every update from the VIP flag and the date of the last opening. Both buttons lead to Open,
 * which invites or pays, and the new date turns the claim button into the countdown.
 */
#include "economy/vip/VIPSuitcase.h"

#include "core/remote/DVR.h"
#include "core/save/Stored.h"
#include "economy/vip/VIPManager.h"
#include "engine/base/Random.h"
#include "theme/Shop.h"

namespace varnock::economy {

using namespace core;

namespace {

constexpr auto OpenedKey = "TimeAtSuitcaseOpened";

}  // namespace

void VIPSuitcase::Create(ui::Parent parent)
{
    auto banner = theme::ShopBanner(parent, "vipSuitcase", "store/vip_suitcase", theme::Tone::Action);
    banner.title.SetKey("vip_suitcase");
    theme::Sentence(banner.details, "vip_suitcase_hint").Align(ui::Anchor::Left);

    auto& suitcase = banner.root.GetObject().Add<VIPSuitcase>();
    const auto addButton = [&](std::string_view name, std::string_view key, theme::Tone tone) -> Object& {
        auto& button = theme::SmallButton(banner.action, name, key, tone);
        button.onClick.Connect(suitcase, &VIPSuitcase::Open);
        return button.GetObject();
    };
    suitcase.subscribeButton = addButton("subscribeButton", "vip_title", theme::Tone::Action);
    suitcase.claimButton = addButton("claimButton", "claim", theme::Tone::Confirm);
    const auto wait = theme::WaitPlate(banner.action, "waitButton");
    suitcase.waitButton = wait.root.GetObject();
    suitcase.timerText = wait.text;
    suitcase.rewardFlow = VIPRewardFlow::Create(banner.root, {.goldReward = 25, .diamondReward = 25});
}

void VIPSuitcase::OnCreated()
{
    // Without a stored date yesterday stands in, so the first reward can be claimed at once.
    openedAt = Stored::LoadDate(OpenedKey, Stored::DateForm::Invariant).value_or(DateTime::Now().AddDays(-1));
    OnUpdate();
    GetObject().SetActive(DVR::VipEnable);
}

void VIPSuitcase::OnUpdate()
{
    const DateTime now = DateTime::Now();
    const bool isVip = VIPManager::VIPIsOwned.Get();
    // Dates are compared, not elapsed hours: opened at 23:50, the suitcase is ready again ten
    // minutes later.
    const bool isAvailable = now.Date() != openedAt.Date();
    subscribeButton->SetActive(!isVip);
    claimButton->SetActive(isVip && isAvailable);
    waitButton->SetActive(isVip && !isAvailable);
    if (waitButton->IsActiveSelf())
        timerText->SetText((now.Date().AddDays(1) - now).Format("hh:mm:ss"));
}

void VIPSuitcase::Open()
{
    if (!VIPManager::VIPIsOwned.Get())
        return VIPManager::Instance()->OnVIPButtonClick();
    openedAt = DateTime::Now();
    // Taken before the date is written and held through Pay, so the day's mark and the reward come
    // under one claim.
    const Stored::Claim claim;
    Stored::SaveDate(OpenedKey, openedAt, Stored::DateForm::Invariant);
    rewardFlow->Pay(Random::Pick(VIPConfig::Get().suitcaseRewards));
}

}  // namespace varnock::economy
