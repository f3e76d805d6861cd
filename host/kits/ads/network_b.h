#pragma once
// Ad network B, offline: full-screen videos by placement. Once initialised with a game
// identifier, each placement asked about loads after the configured delay; a shown placement
// reports its result (failed, skipped or finished) on the host's loop and loads again.
#include <functional>
#include <string>

namespace host::ads::b {

enum class ShowResult { Failed, Skipped, Finished };
const char* nameOf(ShowResult r);

// The placement shown when none is named: a skippable video.
inline constexpr const char* kDefaultPlacement = "video";

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

struct Advertisement {
    static void Initialize(const std::string& gameId, bool testMode = false);
    static bool isInitialized();
    static const std::string& gameId();
    // Ready to show now; asking about a placement that has never loaded starts its load.
    static bool IsReady(const std::string& placement = kDefaultPlacement);
    static void Show(const std::string& placement = kDefaultPlacement, ShowOptions options = {});
};

} // namespace host::ads::b
