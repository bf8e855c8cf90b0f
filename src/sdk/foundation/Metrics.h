#pragma once

#include "engine/base/Service.h"

#include <string>
#include <variant>
#include <vector>

namespace varnock::sdk {

struct MetricLabel {
    std::string name;
    std::variant<std::monostate, bool, std::string> value;
};
using MetricLabels = std::vector<MetricLabel>;

// Where the SDK reports its measurements. This form drops them; a back end derives from it and is provided at start.
class MetricRecorder : public Service<MetricRecorder> {
public:
    struct Metric {
        enum class Kind { Counter, Gauge };

        Kind kind;
        std::string_view name;
        std::string_view unit;
    };

    virtual void Record(const Metric&, double /*value*/, const MetricLabels& = {}) {}
};

}  // namespace varnock::sdk
