/*
 * Maps the parts of a controller to their JSON fields and checks the rules that the fields alone
 * cannot express. Conditions stay in the state as text; Condition::Parse turns such a text into a
 * parameter, a side and a threshold, and State::Validate uses it to refuse what cannot be parsed.
 * Layer::Validate resolves state names through IndexOf.
 */
#include "engine/animation/Controller.h"

namespace varnock::animation {

void Motion::Members(json::Fields& field)
{
    field("at", at)("clip", clip)("mirror", mirror)("rate", rate)("blend", blend)("between", between);
}

void Motion::Validate() const
{
    json::Require(rate > 0, "\"rate\" must be above 0");
    // A motion has both a parameter and the motions to blend, or neither.
    json::Require(blend.empty() == between.empty(), "\"blend\" and \"between\" go together");
    // Equal values of "at" pass.
    json::Require(std::ranges::is_sorted(between, {}, &Motion::at), "\"between\" is out of order");
}

std::optional<Condition> Condition::Parse(std::string_view text)
{
    const auto sign = text.find_first_of("<>");
    if (sign == text.npos) {
        // A bare name keeps the default threshold of 0.5, so "aim" holds for a parameter set to 1
        // and "!aim" for one left at 0.
        const bool negated = text.starts_with('!');
        return Condition{std::string(text.substr(negated)), !negated};
    }
    const auto threshold = ParseDouble(text.substr(sign + 1));
    if (!threshold)
        return std::nullopt;
    // "speed < 0.1" becomes the parameter "speed" with above false and a threshold of 0.1.
    return Condition{std::string(Trim(text.substr(0, sign))), text[sign] == '>', static_cast<float>(*threshold)};
}

void State::Members(json::Fields& field)
{
    field.Required("name", name)("tag", tag)("when", when)("trigger", trigger)("next", next);
    field("fade", fade)("motion", motion);
}

void State::Validate() const
{
    for (const std::string& text : when)
        json::Require(Condition::Parse(text).has_value(), fmt::format("\"{}\" is not a condition", text));
}

int Layer::IndexOf(std::string_view state) const
{
    // If two states share a name, the first is found.
    const auto found = std::ranges::find(states, state, &State::name);
    return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

void Layer::Members(json::Fields& field)
{
    field("name", name)("weight", weight)("additive", additive)("start", start).Required("states", states);
}

void Layer::Validate() const
{
    json::Require(!states.empty(), "a layer needs a state");
    json::Require(start.empty() || IndexOf(start) >= 0, "\"start\" names no state");
    // The name is looked up in this layer alone, so a state cannot lead into another layer.
    for (const State& state : states)
        json::Require(state.next.empty() || IndexOf(state.next) >= 0, "\"next\" names no state");
}

}  // namespace varnock::animation
