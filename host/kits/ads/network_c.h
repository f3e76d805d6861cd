#pragma once
// Ad network C, offline: a rewarded video whose events reach the game as text messages
// ("LOADEDREWARDED", "LOADREWARDEDFAILED", "HIDDENREWARDED", "REWARDAPPROVEDINFO|amount|type")
// through the one listener the game registers, on the host's loop.
#include <functional>
#include <string>

namespace host::ads::c {

struct NetworkC {
    static void Init(const std::string& appKey);
    static bool isInitialized();
    static void LoadRewardedVideo();
    static bool IsRewardedVideoLoaded();
    static void ShowRewardedVideo();
    // Replaces the listener; an empty one drops the events.
    static void SetEventListener(std::function<void(const std::string&)> listener);
};

} // namespace host::ads::c
