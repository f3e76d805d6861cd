/*
 * Keeps the bot kinds in one process-wide list, in the order they were added, and turns a --bot
 * request into a bot. make splits the request at the colon, looks the name up with find and leaves
 * the rest to the kind's factory.
 */
#include <algorithm>

#include "host/app/bot.h"
#include "host/core/log.h"

namespace host {

BotRegistry& BotRegistry::instance() {
    static BotRegistry registry;
    return registry;
}

void BotRegistry::add(BotKind kind) {
    auto same =
        std::find_if(kinds_.begin(), kinds_.end(), [&](const BotKind& k) { return k.name == kind.name; });
    // A replaced kind keeps its place in the list, and so in the usage text.
    if (same != kinds_.end())
        *same = std::move(kind);
    else
        kinds_.push_back(std::move(kind));
}

const BotKind* BotRegistry::find(const std::string& name) const {
    // The result points into the vector, so a later add may leave it dangling.
    for (const auto& k : kinds_)
        if (k.name == name) return &k;
    return nullptr;
}

std::string BotRegistry::usage() const {
    std::string text;
    for (const auto& k : kinds_)
        text += (text.empty() ? "" : "; ") + (k.usage.empty() ? k.name : k.usage);
    return text.empty() ? "none" : text;
}

std::unique_ptr<Bot> BotRegistry::make(const std::string& request, World& world) const {
    const auto colon = request.find(':');
    // Without a colon the count is npos and substr takes the whole text.
    const std::string name = request.substr(0, colon);
    const BotKind* kind = find(name);
    if (!kind || !kind->make) {
        log::errorf("--bot '{}': no such bot (there is: {})", request, usage());
        return nullptr;
    }
    std::optional<std::string> argument;
    // "x:" passes an empty argument and "x" passes none, so the factory can tell them apart.
    if (colon != std::string::npos) argument = request.substr(colon + 1);
    return kind->make(world, argument);
}

} // namespace host
