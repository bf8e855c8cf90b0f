/*
 * Plays the game at random and fails as soon as something that must hold does not. For each
 * action, Wanderer::Play may first kill the game, then lets Act pick a weighted move, steps a few
 * frames and calls Check. Check looks for negative balances, texts shrunk too far and screens
 * without a way out; Kill compares what was owned before with what is there after the relaunch.
 * The wanderer's random choices come from one stream seeded from the driver's options, so an added
 * or dropped draw changes all that follow.
 */
#include "drive/Wander.h"

#include "core/save/DataManager.h"
#include "core/state/Wallet.h"
#include "drive/Fight.h"
#include "drive/Sight.h"
#include "drive/Store.h"
#include "engine/base/Random.h"
#include "engine/render/Window.h"
#include "engine/ui/Ui.h"
#include "platform/network/Network.h"

namespace varnock::drive {

namespace {

// So many actions without once seeing the main menu mean that there is no way back to it.
constexpr int LongestExcursion = 4000;
// And so many with the same screens and buttons in view, that none of them leads anywhere.
constexpr int LongestStandstill = 400;

// Of the screen's height. Above it are the hidden buttons of the developer's tools, which break the rules on purpose.
constexpr float Reachable = 0.98f;

constexpr float MostShrinking = 0.5f;  // of a text's proper size

// Kill compares these with what was on disk just after the kill, not with what the game held in
// memory.
constexpr std::array Belongings{"weapon_data.availableWeapons", "agent_data.availableAgentList", "player_data.hasNoAds",
                                "player_data.currentLevelIndex"};

class Wanderer {
public:
    explicit Wanderer(Driver& driver) : driver(driver), chance(driver.options.seed) {}

    // The kills are spread evenly and all used, provided there are no more of them than actions.
    // With 10 actions and 2 kills the first chance is 2 in 10; if both are still left for the last
    // 2 actions, the draw is 0 or 1, below 2 each time.
    void Play(int actions, int kills)
    {
        for (int left = actions; left > 0; --left) {
            try {
                if (chance.Range(0, left) < kills) {
                    --kills;
                    Kill();
                }
                Act();
                driver.Step(chance.Range(0, 20));
                Check();
            } catch (const Failure& failure) {
                throw Failure("at action {} of {}: {}", actions - left + 1, actions, failure.what());
            }
        }
        // SwitchNetwork may have left it offline, so whatever plays next would start without a
        // network.
        platform::Network::Instance().SetOnline(true);
    }

private:
    void Act()
    {
        struct Action {
            int weight;  // in a thousand
            void (Wanderer::*run)();
        };
        // The weights must add up to 1000, the range of the roll, or some rolls would lead to no
        // action at all.
        static constexpr Action Actions[] = {
            {590, &Wanderer::TapButton},   {10, &Wanderer::Draw},     {40, &Wanderer::HoldButton},
            {80, &Wanderer::TapAnywhere},  {100, &Wanderer::Drag},    {90, &Wanderer::Idle},
            {60, &Wanderer::Shoot},        {12, &Wanderer::LookAway}, {8, &Wanderer::JumpInTime},
            {9, &Wanderer::SwitchNetwork}, {1, &Wanderer::Relaunch},
        };
        driver.Step(0);
        int roll = chance.Range(0, 1000);
        // A roll of 595 less 590 is 5, so TapButton is passed over; 5 less 10 is negative, and
        // Draw is run.
        for (const Action& action : Actions)
            if ((roll -= action.weight) < 0)
                return (this->*action.run)();
    }

    Vec2 AnyPoint() { return Application::ScreenSize() * Vec2{chance.Value(), chance.Value() * Reachable}; }

    // Falls back to any point when no button can be reached, so a tap or hold still happens on a
    // screen without buttons.
    Vec2 AnyButton()
    {
        auto points = TouchableButtons();
        std::erase_if(points, [](Vec2 point) { return point.y > Application::ScreenSize().y * Reachable; });
        return points.empty() ? AnyPoint() : points[chance.Range(0, static_cast<int>(points.size()))];
    }

    void TapButton() { driver.Tap(AnyButton()); }

    void HoldButton()
    {
        driver.Press(AnyButton());
        driver.Wait(chance.Range(0.5f, 5.0f));
        driver.Release();
    }

    void TapAnywhere() { driver.Tap(AnyPoint()); }

    void Drag()
    {
        // Half of the drags start on a button, where a plain random point would seldom land.
        const Vec2 from = chance.Value() < 0.5f ? AnyPoint() : AnyButton(), to = AnyPoint();
        driver.Press(from);
        // The last step has i equal to frames, so the finger reaches the end point exactly before
        // it is lifted.
        for (int frames = chance.Range(1, 30), i = 1; i <= frames; ++i)
            driver.Move(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        driver.Release();
    }

    void Draw() { render::Window::Instance().Capture(); }

    void Idle() { driver.Wait(chance.Range(0.5f, 3.0f)); }

    // Aimed, or no level would ever be won.
    void Shoot() { ShootAwhile(driver, chance.Range(2.0f, 60.0f)); }

    // In three of ten cases the clock is moved while the game is paused, so that it comes back to
    // another time.
    void LookAway()
    {
        driver.SetPaused(true);
        if (chance.Value() < 0.3f)
            JumpInTime();
        driver.SetPaused(false);
    }

    // Mostly forwards, and mostly by little.
    void JumpInTime()
    {
        // The cube keeps most jumps small: a draw of 0.5 gives 0.125, which is 15 hours forwards,
        // or 6 back in the one case of five that goes backwards.
        const float hours = std::pow(chance.Value(), 3.0f) * (chance.Value() < 0.2f ? -48.0f : 120.0f);
        WallClock::Instance().Set(DateTime::Now().AddHours(hours));
    }

    void SwitchNetwork() { platform::Network::Instance().SetOnline(chance.Value() < 0.75f); }

    void Relaunch() { driver.Quit(); }

    void Kill()
    {
        // Before the save is loaded there are no balances to hold the game to, so it is killed
        // without a comparison.
        if (!driver.IsRunning() || !core::DataManager::Instance().IsInitialised())
            return driver.Kill();

        // Balances are saved at every change; of the rest, only what has reached the disk is owed.
        std::map<std::string, json::Document> owed;
        const auto& wallet = core::Wallet::Instance();
        owed["currency_data.money"] = json::Document::Of(wallet.money.Get());
        owed["currency_data.diamond"] = json::Document::Of(wallet.diamond.Get());
        owed["currency_data.reviveKitAmount"] = json::Document::Of(wallet.reviveKitAmount.Get());
        // The order matters: the balances above come from the live wallet and must be read before
        // this, the belongings below from the disk, which ReadStored turns to only once the game
        // is gone.
        driver.Kill();
        for (const char* path : Belongings)
            if (const json::Document flushed = ReadStored(driver, path); flushed.Text() != "null")
                owed[path] = flushed;

        if (!driver.WaitUntil([] { return core::DataManager::Instance().IsInitialised(); }))
            throw Failure("the save did not load after a kill");
        // ReadStored asks the preferences of the running game, so the loaded data is saved there
        // before the comparison. A list must come back equal, because Compare puts only numbers
        // and strings in order.
        core::DataManager::Instance().SaveToPlayerPrefs();
        // A launch may pay something that was due, but takes nothing.
        for (const auto& [path, before] : owed)
            if (const auto after = ReadStored(driver, path);
                !Compare(after, "==", before) && !Compare(after, ">", before))
                throw Failure("{} was {}, but is {} after a kill", path, before.Text(), after.Text());
    }

    void Check()
    {
        const auto& wallet = core::Wallet::Instance();
        if (wallet.money < 0 || wallet.diamond < 0 || wallet.reviveKitAmount < 0)
            throw Failure("a balance is negative");
        RequireTextsFit();

        // Counts checks, one after each action, since the main menu was last visible.
        excursion = IsVisible("MainMenuPage") ? 0 : excursion + 1;
        if (excursion > LongestExcursion)
            throw Failure("found no way back to the menu");
        // Outline leaves out the texts, so a running countdown does not pass for progress. Any
        // change in screens or touchable buttons starts the count anew.
        if (std::string look = Outline(); look != lastOutline) {
            lastOutline = std::move(look);
            standstill = 0;
        } else if (++standstill > LongestStandstill) {
            throw Failure("this screen cannot be left");
        }
    }

    Driver& driver;
    RandomStream chance;
    // Empty at first, so the first check always counts as a change.
    std::string lastOutline;
    int excursion = 0;
    int standstill = 0;
};

}  // namespace

// A text with a proper size of 40 fails when it is shown below 20. Empty ones are passed over.
void RequireTextsFit()
{
    for (ui::Text* text : ui::Canvases::Instance().VisibleTexts())
        if (!text->GetText().empty() && text->ShownSize() < text->Style().size * MostShrinking)
            throw Failure("\"{}\" does not fit {}", text->GetText(), text->GetObject().FullName());
}

void Wander(Driver& driver, int actions, int kills)
{
    Wanderer(driver).Play(actions, kills);
}

}  // namespace varnock::drive
