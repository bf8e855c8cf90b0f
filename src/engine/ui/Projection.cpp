#include "engine/ui/Projection.h"

namespace varnock::ui {

std::optional<Projection> Project(Vec3)
{
    return std::nullopt;
}

}  // namespace varnock::ui
