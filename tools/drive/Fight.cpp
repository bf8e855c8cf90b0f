/*
 * Plays shooting levels by reading positions straight from the engine's objects and turning them
 * into presses, drags and releases on the driver. Candidates lists what may be shot, Spot finds a
 * part of it that a shot would reach, and ChooseVictim takes the one nearest the crosshair.
 * Marksman then turns the view from cover and holds the aim button until the real line of fire
 * meets the victim. LineUp leaves the finger down on success, and lifting it fires, so Fight and
 * ShootAwhile release it while TakeAim leaves that to its caller. Game time passes only inside
 * driver calls, so anything seen before one may have changed after it.
 */
#include "drive/Fight.h"

#include "combat/enemies/CivilianController.h"
#include "combat/enemies/EnemyController.h"
#include "combat/level/LevelController.h"
#include "combat/player/LookAroundController.h"
#include "combat/player/PlayerController.h"
#include "combat/props/ExplosionTrigger.h"
#include "combat/weapons/WeaponController.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Settings.h"
#include "core/ui/PanelManager.h"
#include "drive/Sight.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Time.h"
#include "modes/defense/PerkSelectionPage.h"

namespace varnock::drive {
namespace {

using namespace combat;

// Seconds.
constexpr double LongestFight = 900;
constexpr double LongestAim = 2;
constexpr double ZoomTime = 0.5;
constexpr double LongestLull = 4;  // with nobody in sight; then a shot is fired to stir them up

constexpr float CloseEnough = 0.3f;   // degrees off, for leaving cover
// Drag shortens longer strokes to this, so a wide turn is spread over several frames.
constexpr float LongestStroke = 150;  // reference units in one frame

PlayerState State()
{
    return PlayerValues::Instance().playerState;
}

bool IsOn()
{
    const auto& hub = core::GlobalBinder::Instance();
    return hub.isPlaying && hub.playerHealth > 0;
}

bool IsBetweenWaves()
{
    using modes::PerkSelectionPage;
    // IsLoaded is asked first, so that Get is reached only when the page is there.
    return core::PanelManager::IsLoaded<PerkSelectionPage>() &&
           core::PanelManager::Get<PerkSelectionPage>()->View().Visible();
}

Object& Eye()
{
    return PlayerController::Instance()->aimCamera->GetObject();
}

// A point on somebody or something that is to be shot.
struct Sighting {
    Ref<Object> victim;
    // Tested by IsStillThere after each frame, since the collider can disappear while a sighting
    // is being followed.
    Ref<physics::Collider> zone;

    Vec3 Point() const { return zone->WorldShape().centre; }
};

std::vector<physics::Hit> HitsAlong(const Ray& line)
{
    // Room for 16 hits, cut down to the number found. Callers depend on the order from near to
    // far: Reaches takes the front one as what a shot meets first, and SparesCivilians stops at
    // the first obstacle.
    std::vector<physics::Hit> hits(16);
    hits.resize(physics::SphereCastAll(line, shotRadius, shotRange, playerShotMask, hits).size());
    return hits;
}

bool SparesCivilians(const Ray& line)
{
    for (const physics::Hit& hit : HitsAlong(line)) {
        if (hit.collider->GetObject().GetInParents<CivilianController>())
            return false;
        // Whatever is not a target ends the walk. A civilian behind it does not count, but one
        // behind a target does, as the shot may go on to them.
        if (!RayInfo(hit).isTarget)
            break;
    }
    return true;
}

// A helmet or a crate that breaks is as good as the victim: the next shot gets further.
bool Reaches(const Ray& line, const Object& victim)
{
    const auto hits = HitsAlong(line);
    // The civilian check is waived when the victim is a civilian, or TakeAim could never line up
    // on one.
    if (hits.empty() || (!victim.Get<CivilianController>() && !SparesCivilians(line)))
        return false;
    const Object& first = hits.front().collider->GetObject();
    // Only the first hit decides, so an enemy standing behind another enemy is not reached.
    return first.tag == Tag::Destructible || (first.tag == Tag::Target && first.IsInside(victim));
}

bool IsInSight(const Sighting& sighting)
{
    const Vec3 direction = Normalized(sighting.Point() - Eye().Position());
    // The ray starts as far from the eye as the present line of fire does, but in the direction of
    // the point, as if the view had already turned there. Starting at the eye itself could meet
    // things that a shot begins beyond.
    const float start = glm::distance(WeaponController::LineOfFire().origin, Eye().Position());
    return Reaches({Eye().Position() + direction * start, direction}, *sighting.victim);
}

// The part that is asked for if it shows, else the largest that does.
std::optional<Sighting> Spot(Object& victim, Mark mark)
{
    auto zones = victim.GetAllInChildren<physics::Collider>();
    std::erase_if(zones, [](const auto& zone) {
        return zone->GetObject().tag != Tag::Target && zone->GetObject().tag != Tag::Destructible;
    });
    // Sorted from high to low, first by whether the zone is of the kind asked for, then by size.
    // For Mark::Body, a head of 0.2, an arm of 0.1 and a chest of 0.4 come out as chest, arm,
    // head, so the head is tried only when nothing else shows.
    std::ranges::stable_sort(zones, std::greater(), [mark](const auto& zone) {
        const bool isHead = ToLower(zone->GetObject().name).find("head") != std::string::npos;
        const physics::Shape& shape = zone->LocalShape();
        return std::pair(isHead == (mark == Mark::Head), shape.radius + shape.halfCore.x);
    });
    for (const auto& zone : zones)
        if (IsInSight({victim, zone}))
            return Sighting{victim, zone};
    return std::nullopt;
}

bool EndangersCivilians(ExplosionTrigger& blast)
{
    return std::ranges::any_of(
        physics::OverlapSphere(blast.GetObject().Position(), blast.radius), [](const auto& zone) {
            return static_cast<bool>(zone->GetObject().template GetInParents<CivilianController>());
        });
}

// The props that would set off a blast, and break the guard of whoever deflects bullets.
std::vector<Ref<Object>> Explosives()
{
    std::vector<Ref<Object>> found;
    for (const auto& prop : LevelController::Instance()->stepController->GetObject().Children()) {
        // Children that are level steps themselves are passed over. Props with no health left, or
        // with a civilian within the blast radius, are left out below.
        const auto blast = prop->Get<LevelStep>() ? nullptr : prop->GetInChildren<ExplosionTrigger>();
        if (blast && *prop->GetInChildren<DamageReceiver>()->health > 0 && !EndangersCivilians(*blast))
            found.emplace_back(*prop);
    }
    return found;
}

std::vector<Ref<Object>> Candidates(const std::string& kind)
{
    LevelController& level = *LevelController::Instance();
    std::vector<Ref<Object>> found;
    if (!kind.empty()) {
        // Returning false for each object keeps the search going, so that all objects of that name
        // are collected and not just the first.
        level.GetObject().FindWhere([&](Object& each) {
            if (each.name == kind)
                found.emplace_back(each);
            return false;
        });
        return found;
    }
    for (const auto& enemy : level.stepController->CurrentStep->Targets) {
        // An enemy with damageProf set is replaced by the explosive props. Two such enemies add
        // the same props twice, which does no harm, because ChooseVictim keeps the first of
        // equals.
        if (enemy && enemy->GetObject().Get<DamageReceiver>()->damageProf)
            std::ranges::copy(Explosives(), std::back_inserter(found));
        else if (enemy)
            found.emplace_back(enemy->GetObject());
    }
    return found;
}

// Whoever is in sight and nearest to the crosshair.
std::optional<Sighting> ChooseVictim(Mark mark, const std::string& kind)
{
    const auto offCentre = [](const Sighting& each) { return Angle(Eye().Forward(), each.Point() - Eye().Position()); };
    std::optional<Sighting> best;
    for (const auto& candidate : Candidates(kind)) {
        const auto sighting = Spot(*candidate, mark);
        if (sighting && (!best || offCentre(*sighting) < offCentre(*best)))
            best = sighting;
    }
    return best;
}

// Degrees to the right and up.
Vec2 TurnTo(Vec3 point)
{
    // DeltaAngle takes the short way round: from 350 to 10 degrees is 20, not -340. Pitch grows
    // downwards, so its arguments are swapped to make up positive: from 5 to 2 gives 3.
    const Vec3 from = ToEuler(Eye().Rotation()), to = ToEuler(LookRotation(point - Eye().Position()));
    return {DeltaAngle(from.y, to.y), DeltaAngle(to.x, from.x)};
}

// Keep one Marksman for a whole run of tries: the length of the lull and the next target to face
// are remembered between calls of LineUp.
class Marksman {
public:
    Marksman(Driver& driver, Mark mark, std::string kind = {}) : driver(driver), mark(mark), kind(std::move(kind)) {}

    // From cover. True when the finger is down and the shot would hit; false, with the finger up, to try again.
    bool LineUp()
    {
        const auto button = ReadyButton();
        std::optional<Sighting> sighting = button ? ChooseVictim(mark, kind) : std::nullopt;
        // The lull counts only time spent in cover with a usable button and nobody in sight.
        // Without a button it restarts here, which is also why the button can be dereferenced
        // below once the lull is long enough.
        if (!button || sighting)
            lullStart = Time::Now();
        if (!sighting && Time::Now() - lullStart > LongestLull && !core::GlobalBinder::Instance().alarm &&
            SparesCivilians(WeaponController::LineOfFire()))
            driver.Tap(*button);
        if (!sighting) {
            // Turning begins after half the lull, two seconds, so other directions are tried
            // before a shot is spent. Someone looking for a named kind does not turn, as
            // FaceATarget knows only the step's targets.
            if (button && kind.empty() && Time::Now() - lullStart > LongestLull / 2)
                FaceATarget();
            // Lets time pass on a failed try, so that the callers' loops can reach their time
            // limits.
            driver.Step(3);
            return false;
        }
        return LookAt(*sighting) && Aim(*sighting);
    }

private:
    static std::optional<Vec2> ReadyButton()
    {
        const Ref<Object> button = State() == PlayerState::Cover ? FindElement("AimButtonView/aimTrigger") : nullptr;
        return button ? TouchPoint(*button) : std::nullopt;
    }

    static bool IsStillThere(const Sighting& sighting, PlayerState state)
    {
        return IsOn() && State() == state && sighting.zone;
    }

    // The camera swings as the view turns, so somebody who is hidden from here may show from there.
    void FaceATarget()
    {
        const auto& targets = LevelController::Instance()->stepController->CurrentStep->Targets;
        if (targets.empty())
            return;
        // Goes round the targets in turn: with three, the indices run 0, 1, 2, 0. The modulus is
        // taken anew each time, as the list may have changed.
        Object& target = targets[turnsTaken++ % targets.size()]->GetObject();
        LookAt({target, target.GetInChildren<physics::Collider>()});
        driver.Wait(1);
    }

    // One drag from the middle of the screen. A wide turn takes several.
    bool LookAt(const Sighting& sighting)
    {
        const float speed = PlayerController::Instance()->GetObject().Get<LookAroundController>()->coverAimSpeed;
        const auto isNear = [&] { return glm::length(TurnTo(sighting.Point())) <= CloseEnough; };
        if (isNear())
            return true;
        driver.Press(finger = Application::ScreenSize() / 2.f);
        // Drag returns false at the edge of the screen. The turn then counts as not arrived, and
        // the next LineUp starts another drag from the middle.
        while (IsStillThere(sighting, PlayerState::Cover) && !isNear() && Drag(TurnTo(sighting.Point()), speed)) {
        }
        // Judged before the release, because Release runs a frame in which the state or the victim
        // may change.
        const bool arrived = IsStillThere(sighting, PlayerState::Cover) && isNear();
        driver.Release();
        return arrived;
    }

    bool Aim(Sighting sighting)
    {
        const auto button = ReadyButton();
        if (!button)
            return false;
        const auto& settings = core::Settings::Instance();
        const float speed = IsPistolInHand() ? settings.pistolSensitivity : settings.sniperSensitivity;
        driver.Press(finger = *button);
        // Press has already run a frame. If the player is not aiming by then, the loop ends at
        // once and the finger is lifted.
        for (const double start = Time::RealNow(); IsStillThere(sighting, PlayerState::Aim);) {
            const Ray line = WeaponController::LineOfFire();
            const double aimed = Time::RealNow() - start;
            if (aimed >= ZoomTime && Reaches(line, *sighting.victim))
                return true;
            // Lifting the finger fires, so giving up after two seconds waits until no civilian is
            // in the line, however long that takes.
            if (aimed >= LongestAim && SparesCivilians(line))
                break;
            // Looks again each frame, as the victim moves and another part may show. If nothing
            // shows, the last zone is followed further.
            sighting = Spot(*sighting.victim, mark).value_or(sighting);
            Drag(TurnTo(sighting.Point()), speed);
        }
        driver.Release();
        return false;
    }

    // Moves the finger for one frame. False when it has run off the screen, or the view does not follow it.
    bool Drag(Vec2 degrees, float speed)
    {
        const float degreesPerUnit = speed / 100 * LookAroundController::dragShare;
        Vec2 stroke = degrees / degreesPerUnit;
        // Scales down only what is too long: 300 units are halved to 150, while 100 are multiplied
        // by 1.
        stroke *= LongestStroke / std::max(LongestStroke, glm::length(stroke));
        const Vec2 screen = Application::ScreenSize();
        const Vec2 wanted = finger + stroke * screen / LookAroundController::referenceScreen;
        const Vec3 before = Eye().Forward();
        driver.Move(finger = glm::clamp(wanted, Vec2(0), screen));
        // A clamped finger differs from the wanted point, which is how running off the screen is
        // noticed. LookAt stops on false; Aim ignores it and relies on its time limit.
        return finger == wanted && Eye().Forward() != before;
    }

    Driver& driver;
    Mark mark;
    std::string kind;
    Vec2 finger;
    std::size_t turnsTaken = 0;
    double lullStart = Time::Now();
};

void AwaitLevel(Driver& driver)
{
    if (!driver.WaitUntil([] { return IsOn() && !IsVisible("LoadingPanel"); }))
        throw Failure("no level is being played");
}

}  // namespace

void Fight(Driver& driver, const std::string& first)
{
    AwaitLevel(driver);
    Marksman marksman(driver, Mark::Head), hunter(driver, Mark::Body, first);
    for (const double start = Time::RealNow(); IsOn() && !IsBetweenWaves();) {
        if (Time::RealNow() - start > LongestFight) {
            const StepController& steps = *LevelController::Instance()->stepController;
            const Object& survivor = steps.CurrentStep->Targets.at(0)->GetObject();
            throw Failure("the {} of step {} at [{:.1f}, {:.1f}, {:.1f}] could not be killed", survivor.name,
                          steps.CurrentStepIndex, survivor.Position().x, survivor.Position().y, survivor.Position().z);
        }
        // A boss level may open with an offer of ammunition, which a player can turn down.
        if (const auto decline = FindElement("AmmoOffer/noThanksButton"); decline && TouchPoint(*decline)) {
            driver.Tap(*TouchPoint(*decline));
            continue;
        }
        // The hunter gets a turn only while something of the first kind is in sight; otherwise the
        // marksman shoots whoever else is there.
        if (!first.empty() && ChooseVictim(Mark::Body, first) ? hunter.LineUp() : marksman.LineUp())
            driver.Release();
    }
}

void ShootAwhile(Driver& driver, double seconds)
{
    // A time scale of 0 counts as out of view, so nothing is shot while the game stands still.
    const auto isInView = [] { return IsOn() && Time::Scale() > 0 && !IsBetweenWaves() && !IsVisible("LoadingPanel"); };
    if (!isInView())
        return;
    Marksman marksman(driver, Mark::Head);
    // Time is checked between tries, so the last one may run past the end.
    for (const double end = Time::RealNow() + seconds; isInView() && Time::RealNow() < end;)
        if (marksman.LineUp())
            driver.Release();
}

void TakeAim(Driver& driver, Mark mark, const std::string& kind)
{
    AwaitLevel(driver);
    Marksman marksman(driver, mark, kind);
    for (const double start = Time::RealNow(); !marksman.LineUp();)
        if (!IsOn() || Time::RealNow() - start > Driver::Patience)
            throw Failure("nobody came into sight");
}

}  // namespace varnock::drive
