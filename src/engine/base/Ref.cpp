/*
 * Words the error for a misused Ref; typeid of a pointer works even where its target type is
 * incomplete.
 */
#include "engine/base/Ref.h"

#include "engine/base/Text.h"

namespace varnock {

void DeadRefError::Throw(const std::type_info& pointerType, bool neverSet)
{
    auto name = TypeName(pointerType);
    name.pop_back();
    throw DeadRefError(fmt::format("A Ref<{}> was used {}", name, neverSet ? "while empty" : "after its target ended"));
}

}  // namespace varnock
