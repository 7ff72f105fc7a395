// The rows of a bevel button's menu, kept by the plug-in for each button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bevelkit {

// A separator row is kept as this text.
inline const std::string kSeparatorRow = "-";

struct Rows {
    std::vector<std::string> texts;
    std::vector<void*> receivers; // actionNotificationReceiver objects (referenced)
};

} // namespace bevelkit
