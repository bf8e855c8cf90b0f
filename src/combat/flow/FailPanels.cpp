/*
 * Shows the player the ways out of a failed mission. RevivePanel offers a revival for a reward; a
 * paid one goes to FailSystem, while giving up leads to the result panel of a base defense or to
 * MissionFailPanel. MissionFailPanel explains the failure and passes a restart or a return to the
 * menu on to GameManager. In both panels Build creates the widgets that OnCreated then connects,
 * so the buttons must be in place by the time OnCreated runs.
 */
#include "combat/flow/FailPanels.h"

#include "combat/enemies/EnemyController.h"
#include "combat/flow/ChapterManager.h"
#include "combat/flow/GameManager.h"
#include "combat/level/LevelController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/PanelManager.h"
#include "economy/ads/AdsSystem.h"
#include "modes/defense/BaseDefenseResultPanel.h"
#include "theme/Theme.h"

namespace varnock::combat {
namespace {

// By FailType.
constexpr std::array failMessages{"fail_dead", "fail_target_escaped", "fail_killed_civilian"};
constexpr float pictureSize = 460;

}  // namespace

void RevivePanel::Build(Object& root)
{
    auto popup = theme::Popup(root, "revive_title", theme::Tone::Danger);
    theme::Prize(popup.body, "icons/revive_kit", 620, theme::color::Confirm);
    theme::Sentence(popup.body, "revive_hint");

    auto& panel = root.Add<RevivePanel>();
    panel.reviveButton = core::RewardedButton::Create(popup.footer, "reviveButton", "revive");
    panel.exitButton = theme::QuietButton(popup.footer, "exitButton", "give_up");
}

void RevivePanel::OnCreated()
{
    exitButton->onClick.Connect(*this, &RevivePanel::OnSkip);
    reviveButton->Init([this] { OnReviveClick(); }, economy::AdsSystem::FailReviveKit);
}

void RevivePanel::Show()
{
    View().Show();
    // Paired with StopCheck in OnRevive and OnSkip; a new way of closing the panel has to stop the
    // check as well.
    reviveButton->StartCheck();
    core::SoundManager::PlaySoundEffect("mission_fail");
}

void RevivePanel::OnReviveClick()
{
    economy::AdsSystem::Instance().ShowCustomReward(economy::AdsSystem::FailReviveKit, *this, [this](bool paid) {
        // An unpaid result leaves the panel open, so the player can try again or give up.
        if (paid)
            OnRevive();
    });
}

void RevivePanel::OnRevive()
{
    reviveButton->StopCheck();
    View().Hide();
    FailSystem::Revive();
}

void RevivePanel::OnSkip()
{
    core::SoundManager::PlaySoundEffect("ui_click");
    // A base defense ends in its own result panel, told that it was lost; every other type gets
    // the usual one. Skipping here means the player died, hence FailType::Dead.
    if (core::GlobalBinder::Instance().currentLevelType == core::LevelType::BaseDefense)
        core::PanelManager::Get<modes::BaseDefenseResultPanel>()->Show(false);
    else
        core::PanelManager::Get<MissionFailPanel>()->Show(FailType::Dead);
    View().Hide();
    reviveButton->StopCheck();
}

void MissionFailPanel::Build(Object& root)
{
    auto popup = theme::Popup(root, "mission_failed", theme::Tone::Danger);
    auto& panel = root.Add<MissionFailPanel>();
    panel.chapterName = theme::Heading(popup.body);

    // Tilted by 4 degrees, the photo's 460 square spans about 491, so the stage adds a gap above
    // and below to the picture's size.
    auto& stage = ui::AddRect(popup.body, "stage").Height(pictureSize + 2 * theme::Gap);
    theme::Glow(stage, pictureSize * 1.4f, theme::color::Danger);
    panel.deathIcon = theme::Picture(stage, "icons/skull", pictureSize * 0.8f).Place(ui::Anchor::Center).GetObject();
    auto& frame = theme::Card(stage, "photoFrame").Place(ui::Anchor::Center, {}, Vec2(pictureSize));
    frame.GetObject().SetLocalRotation(Euler(0, 0, 4));
    panel.photoFrame = frame.GetObject();
    panel.targetImage = ui::AddImage(frame, "targetImage", "").Fill(theme::Gap / 2);

    panel.infoText = theme::Sentence(popup.body);
    panel.restartButton = theme::Button(popup.footer, "restartButton", "restart");
    panel.backToMenuButton = theme::SmallButton(popup.footer, "backToMenuButton", "back_to_menu");
}

void MissionFailPanel::OnCreated()
{
    restartButton->onClick.Connect(*this, [this] {
        Close();
        GameManager::Instance()->RestartLevel();
    });
    backToMenuButton->onClick.Connect(*this, [this] {
        Close();
        GameManager::Instance()->BackToMenu(true);
    });
}

void MissionFailPanel::Close()
{
    core::SoundManager::PlaySoundEffect("ui_click");
    // Hiding may take a moment, and a second click in that time would restart or leave the level
    // twice.
    View().SetInteractable(false);
    View().Hide();
}

void MissionFailPanel::Show(FailType type)
{
    // A death has no enemy to show, so the list stays empty and LevelController is not asked. For
    // the other types the first enemy supplies the photo.
    const auto enemies =
        type == FailType::Dead ? std::vector<Ref<EnemyInfo>>() : LevelController::Instance()->GetEnemyInfo();
    // Skull and photo share one stage, and exactly one of them is active. The skull also stands in
    // when the level returns no enemies.
    deathIcon->SetActive(enemies.empty());
    photoFrame->SetActive(!enemies.empty());
    if (!enemies.empty())
        targetImage->SetSprite(enemies.front()->sprite);
    // The type's value is the index into failMessages, so the two must keep the same order; at()
    // throws for a type that has no message.
    infoText->SetKey(failMessages.at(static_cast<std::size_t>(type)));
    chapterName->SetKey(ChapterManager::Instance().CurrentChapter().key);
    View().Show();
}

}  // namespace varnock::combat
