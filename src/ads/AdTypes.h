/*
 * Holds the plain values that describe an ad, its reward and a banner's look and place as they
 * pass between providers, facade and game.
 */
#pragma once

#include "engine/base/Math.h"
#include "engine/base/Signal.h"
#include "sdk/config/ValueConverters.h"

#include <array>
#include <string>

namespace varnock::ads {

enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

// The names stand in the order of the enumerators, so a value's number is its index: RewardedVideo
// is 2 and finds the third entry. A new type needs its name at the same place in both lists.
constexpr auto EnumNames(AdType)
{
    return std::array{"Undefined", "Video", "RewardedVideo", "Playable", "Interstitial", "OfferWall", "Banner"};
}

// The ad that an event of a provider, or of the facade, is about.
struct IAdInfo {
    std::string adUnitId;
    std::string placementName;

    bool operator==(const IAdInfo&) const = default;
};

struct IAdReward {
    std::string name;
    int amount = 0;
    std::string adPlacementName;

    bool operator==(const IAdReward&) const = default;
};

using AdSignal = Signal<const IAdInfo&>;

enum class BannerPosition { Top, Bottom };

constexpr auto EnumNames(BannerPosition)
{
    return std::array{"Top", "Bottom"};
}

struct BannerStyle {
    BannerPosition position = BannerPosition::Bottom;
    Color backgroundColor{0, 0, 0, 0};

    void Members(auto& field) { field("Position", position)("BackgroundColor", backgroundColor); }
    bool operator==(const BannerStyle&) const = default;
};

// In pixels from the bottom left of the screen.
using AdRect = sdk::RectInt;

// Corner and size are rounded separately: a corner x of 0.4 with a width of 10.6 gives 0 and 11.
inline AdRect RoundedRect(Vec2 corner, Vec2 size)
{
    return {RoundToInt(corner.x), RoundToInt(corner.y), RoundToInt(size.x), RoundToInt(size.y)};
}

}  // namespace varnock::ads
