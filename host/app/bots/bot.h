#pragma once
// Bots: players made of code that play a run through the real input path (the same device
// events a person's fingers, mouse and keys make), chosen with --bot NAME.
#include <memory>
#include <string>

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

// "sniper" plays the sniper campaign on and on; "sniper:N" quits after N missions have ended
// (won or lost). Null, after one message, for an unknown name.
std::unique_ptr<Bot> makeBot(const std::string& name, World& world);

} // namespace host
