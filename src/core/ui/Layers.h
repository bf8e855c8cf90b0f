#pragma once

// Sort orders of the canvases. A scene's own screens, and those loaded over them, are at 0.
namespace varnock::core::layer {

inline constexpr int Overlays = 5;  // the side modes' own pages and pop-ups
inline constexpr int CurrencyBar = 10;
inline constexpr int Flights = 20;
inline constexpr int Loading = 100;
inline constexpr int Message = 110;
inline constexpr int AdOffers = 120;  // interstitials are asked for while a scene loads
inline constexpr int Developer = 150;
inline constexpr int Toasts = 200;

}  // namespace varnock::core::layer
