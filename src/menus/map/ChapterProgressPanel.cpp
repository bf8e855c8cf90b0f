/*
 * Shows the levels of a chapter as a row of steps that ends at its boss, and plays the advance
 * after a win. Init must come first: it stores the level info and builds one path item per level,
 * and Progress then works on those items. Progress either moves the highlight to the next step or,
 * after the last one, hands over to CompleteChapter, which pays the chapter's gems and shows them
 * as loot. The waits and animations are coroutines, so each stage starts when the one before it
 * has finished.
 */
#include "menus/map/ChapterProgressPanel.h"

#include "combat/flow/UnsettledWin.h"
#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "core/sound/SoundManager.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/PanelManager.h"
#include "core/ui/SmallViews.h"
#include "economy/loot/LootPage.h"
#include "menus/home/NextMission.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

using ui::Anchor;

constexpr float height = 170;
constexpr Color activeColor = theme::color::Confirm;
constexpr Color currentColor = theme::color::Action;
constexpr Color passiveColor = theme::color::Edge;
constexpr float currentScale = 1.3f;
constexpr float stepSeconds = 0.3f;
// The division in CompleteChapter drops the remainder: 55 gems send 5 icons, and fewer than 10
// send none.
constexpr int gemsPerIcon = 10;

// Its share of the row grows with it, so that it pushes its neighbours aside.
void Resize(core::PathItem& item, float scale)
{
    // Only the height is scaled here. The width follows from the flex share, so scaling x as well
    // would widen the item twice.
    item.Flex(scale).pathImage->GetObject().SetLocalScale({1, scale, 1});
}

}  // namespace

ChapterProgressPanel& ChapterProgressPanel::Create(ui::Parent parent)
{
    auto& well = theme::Well(parent, "chapterProgressPanel").Height(height);
    auto& panel = well.GetObject().Add<ChapterProgressPanel>();
    // Width kept free at the right of the caption and the path: the boss card is a square as wide
    // as the panel is high, plus one gap.
    const float bossRoom = height + theme::Gap;
    auto& caption = ui::AddRow(well, "caption", {.spacing = 20, .align = Anchor::Left});
    caption.Top(64, {theme::Gap, 14, bossRoom, 0});
    panel.chapterNameText = theme::Label(caption).Colored(theme::color::Muted);
    panel.countText = theme::Label(caption);
    panel.pathParent = ui::AddRow(well, "pathParent", {.spacing = 10}).Bottom(100, {theme::Gap, 0, bossRoom, 0});

    auto& boss = theme::Card(well, "bossInfoObject", theme::Tone::Danger).Place(Anchor::Right, {0, 0}, Vec2(height));
    panel.chestShiny = ui::AddShine(boss, false);
    panel.bossIcon = ui::AddImage(boss, "bossIcon", "").Fill(8);
    panel.killIcon = theme::Symbol(boss, "close", height * 1.2f).Place(Anchor::Center).GetObject();
    return panel;
}

// Draws the chapter as it stands before the level is won. It can be called again, as it removes
// the old steps first.
void ChapterProgressPanel::Init(core::LevelInfo info)
{
    auto& config = combat::ChapterConfig::Instance();
    // Also stores info in levelInfo, which Progress and CompleteChapter read later.
    const auto& chapter = ChapterDataOf(levelInfo = info);
    const combat::LevelConfig* boss = config.GetBossLevel(chapter);
    bossIcon->SetSprite(boss ? boss->bossSprite : "icons/skull");
    killIcon->SetActive(false);

    pathParent->GetObject().DestroyChildren();
    // The references have to go together with the destroyed items, or the counts and indices below
    // would include the old ones.
    pathImages.clear();
    for (const auto& entry : chapter.levels) {
        auto& item = core::PathItem::Create(pathParent, "pathItem");
        const combat::LevelConfig* level = config.GetLevelConfig(entry.levelID);
        item.Init(level ? *level : combat::LevelConfig{});
        // The item is added to pathImages after this line, so the count is its own index. With
        // levelIndex 2, items 0 and 1 get the active colour and the rest the passive one, until
        // item 2 is recoloured below.
        item.pathImage->color = Count(pathImages) < info.levelIndex ? activeColor : passiveColor;
        pathImages.emplace_back(item);
    }
    // at() throws for an index outside the chapter, so levelIndex must name one of its levels.
    core::PathItem& current = *pathImages.at(info.levelIndex);
    current.pathImage->color = currentColor;
    Resize(current, currentScale);

    const combat::ChapterItem* place = config.GetChapterItem(chapter.levels.at(info.levelIndex).levelID);
    chapterNameText->SetText(place ? Translate(place->key) : "");
    countText->SetText(Format("{0}/{1}", info.levelIndex, Count(pathImages)));
}

// Plays the win of the level given to Init. With levelIndex 2 of 5 the text goes from 2/5 to 3/5
// and step 3 becomes the current one. With levelIndex 4 it reaches 5/5, there is no step 5, and
// the chapter is completed instead. An inactive panel ends at once, without sound or payment.
Routine ChapterProgressPanel::Progress(Ref<core::ObjectFlow> diamondFlow)
{
    if (!GetObject().IsActive())
        co_return;
    co_await Seconds(1);
    core::SoundManager::PlaySoundEffect("chest_progress");
    const int won = levelInfo.levelIndex;
    pathImages[won]->pathImage->color = activeColor;
    countText->SetText(Format("{0}/{1}", won + 1, Count(pathImages)));
    if (!HasIndex(pathImages, won + 1))
        co_return co_await CompleteChapter(diamondFlow);

    pathImages[won + 1]->pathImage->color = currentColor;
    // One step shrinks while the next grows by the same amount, so their shares of the row always
    // add up to 2.3 and the other steps keep their places. Halfway both stand at 1.15.
    const Tween step = tween::Progress(*this, stepSeconds, [this, won](float t) {
        Resize(*pathImages[won], Mix(currentScale, 1.f, t));
        Resize(*pathImages[won + 1], Mix(1.f, currentScale, t));
    });
    co_await step;
}

Routine ChapterProgressPanel::CompleteChapter(Ref<core::ObjectFlow> diamondFlow)
{
    co_await Seconds(0.5f);
    const int gems = ChapterDataOf(levelInfo).diamondReward;
    {
        // Paid with the win when the game dies before this bar: then the stored win still holds them.
        const core::Stored::Claim pay;
        // The stored win may still hold these gems. They are set to 0 there before the wallet
        // receives them, so that they are not paid from both.
        if (auto win = core::Stored::Load<combat::UnsettledWin>(combat::UnsettledWin::Key)) {
            win->chapterGems = 0;
            core::Stored::Save(combat::UnsettledWin::Key, *win, false);
        }
        core::Wallet::Instance().diamond.Add(gems);
        core::AnalyticsController::TrackResourceEvent(core::ResourceFlowType::Source, "hard", gems, "diamond",
                                                      "chapter_reward");
    }
    chestShiny->Play();
    // The cross appears at three times its size and drops to normal in a quarter of a second. The
    // tween is not awaited; the pause after it covers the drop and leaves half a second to look at
    // the result.
    killIcon->SetLocalScale(3).SetActive(true);
    tween::Scale(*killIcon, 1, 0.25f).With(Ease::InQuint);
    co_await Seconds(0.75f);

    const economy::LootData loot{economy::LootData::Type::Diamond, gems, core::DVR::BossRewardRvMultiplier};
    co_await core::PanelManager::Get<economy::LootPage>()->ShowLoots({loot});
    // Waits for the loot page to finish, so the icons fly from the boss picture when the map is in
    // view again.
    diamondFlow->MoveTo(bossIcon).FlowToBar(gems / gemsPerIcon);
}

}  // namespace varnock::menus
