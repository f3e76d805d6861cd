#pragma once
// Ad network D, offline: one interstitial, loaded when the network is initialised and again
// after every show.
#include <string>

namespace host::ads::d {

struct NetworkD {
    static void Init(const std::string& appKey);
    static bool isInitialized();
    static bool IsReady();
    static void Show();
};

} // namespace host::ads::d
