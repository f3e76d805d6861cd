/*
 * Builds the one kind of bot it knows from a name with an optional count after a colon, and logs
 * an error and returns null for anything else.
 */
#include <charconv>

#include "host/app/bots/bot.h"
#include "host/app/bots/sniper_bot.h"
#include "host/core/log.h"

namespace host {

std::unique_ptr<Bot> makeBot(const std::string& name, World& world) {
    const auto colon = name.find(':');
    // Without a colon this is the whole name.
    const std::string kind = name.substr(0, colon);
    if (kind == "sniper") {
        SniperBot::Options options;
        if (colon != std::string::npos) {
            const char* first = name.data() + colon + 1;
            const char* last = name.data() + name.size();
            auto [end, ec] = std::from_chars(first, last, options.missionsToPlay);
            // The whole tail must be a number: "sniper:3x" stops at the x, "sniper:" has no digits
            // and "sniper:0" is below 1, so each is refused.
            if (ec != std::errc() || end != last || options.missionsToPlay < 1) {
                log::errorf("--bot '{}': expected sniper or sniper:N with N a positive count of missions",
                            name);
                return nullptr;
            }
        }
        return std::make_unique<SniperBot>(world, options);
    }
    log::errorf("--bot '{}': no such bot (there is: sniper, sniper:N)", name);
    return nullptr;
}

} // namespace host
