#pragma once
// Bots: players made of code that play a run through the real input path (the same device
// events a person's fingers, mouse and keys make), chosen with --bot NAME or --bot NAME:ARGUMENT.
// The host knows no bot by name: the executable registers the kinds it has before the run.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

class World;

class Bot {
public:
    virtual ~Bot() = default;
    // Called once per frame before the frame runs: looks at what the last frame showed and
    // queues this frame's input.
    virtual void beforeFrame() = 0;
    // What the bot did, a few lines for the end of the run.
    virtual std::string account() const = 0;
};

// Makes a bot from the text after "NAME:" (none without a colon); null, after one log line
// naming what was expected, when that text is wrong.
using BotFactory =
    std::function<std::unique_ptr<Bot>(World& world, const std::optional<std::string>& argument)>;

struct BotKind {
    std::string name;  // what --bot takes before the colon
    std::string usage; // for --help and for the message on an unknown name, e.g. "x, or x:N to ..."
    BotFactory make;
};

class BotRegistry {
public:
    static BotRegistry& instance();

    // A second kind of the same name replaces the first.
    void add(BotKind kind);
    const BotKind* find(const std::string& name) const;
    const std::vector<BotKind>& kinds() const { return kinds_; }
    // "a, or a:N to ...; b" for the command line's help; "none" when nothing is registered.
    std::string usage() const;

    // "NAME" or "NAME:ARGUMENT"; null, after one log line, for an unknown name or a bad argument.
    std::unique_ptr<Bot> make(const std::string& request, World& world) const;

private:
    std::vector<BotKind> kinds_;
};

inline std::unique_ptr<Bot> makeBot(const std::string& request, World& world) {
    return BotRegistry::instance().make(request, world);
}

} // namespace host
