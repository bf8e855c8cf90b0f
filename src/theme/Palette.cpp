/*
 * Turns a Tone into its fill and lettering colours, and shades colours without changing their
 * opacity.
 */
#include "theme/Palette.h"

namespace varnock::theme {

Color ColorOf(Tone tone)
{
    // Must keep the order of Tone's enumerators; at() throws for a value past the end.
    constexpr std::array colors{color::Action, color::Confirm, color::Gems, color::Danger, color::Premium, color::Edge};
    return colors.at(static_cast<std::size_t>(tone));
}

Color InkOn(Tone tone)
{
    return tone == Tone::Action || tone == Tone::Confirm || tone == Tone::Gems ? color::Ink : color::Text;
}

Color Lighter(Color base, float amount)
{
    return Mix(base, White.WithAlpha(base.a), amount);
}

Color Darker(Color base, float amount)
{
    return Mix(base, color::Ink.WithAlpha(base.a), amount);
}

}  // namespace varnock::theme
