#pragma once
// The ad trace read back: the actions traced for one network and format, in order.
#include <string>
#include <vector>

#include "host/core/trace.h"

namespace adstest {

inline std::vector<std::string> adActions(const std::string& network, const std::string& format) {
    std::vector<std::string> out;
    for (const auto& e : host::trace::capturedOf("ad"))
        if (e.value("network", "") == network && e.value("format", "") == format)
            out.push_back(e.value("action", ""));
    return out;
}

} // namespace adstest
