#pragma once

#include "engine/base/Json.h"

namespace varnock::core {

// A content file that lists pictures to be chosen by index, such as avatars: Content::Get<SpriteList>(path).
struct SpriteList {
    std::vector<std::string> values;

    void Members(json::Fields& field) { field("values", values); }
};

}  // namespace varnock::core
