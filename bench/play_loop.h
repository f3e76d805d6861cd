#pragma once
// The play loop of the frame benchmarks: one scene of a game's real content played from its start
// by one of the game's bots, headless or in a 1280 × 720 window on SDL's offscreen driver with
// software OpenGL, in fixed 1/60 s steps. Each frame's wall time (frame plus present) and CPU time
// are kept: the CPU of the whole process over every thread, the software driver's included. The
// bot's own work (reading the scene, choosing its input) is timed apart. Headless it happens before
// each frame's clock starts; in the window it is on the clock, because the renderer shows each
// picture one frame late and the driver's threads finish the last frame during it, as they do
// during the game's own update.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace host {
class Bot;
class World;
} // namespace host

namespace benchplay {

struct FrameTimes {
    std::vector<double> wall, cpu, bot; // milliseconds per frame
};

struct Play {
    std::string game;    // the scene list
    int scene = 0;       // the index played
    std::string content; // what the content is called in a skip message: "sniper campaign"
    std::vector<std::pair<std::string, std::string>> settings; // put in the settings store first
    std::function<std::unique_ptr<host::Bot>(host::World&)> makeBot;
    // Whether the bot has seen its play end (won or lost).
    std::function<bool(const host::Bot&)> ended;
};

// The scene with the bot from its start until the bot has seen it end (and a second more of the
// dialog), or `seconds` of game time; each frame's times are added to `times`. The game time
// played, 0 (with `why`) when the content or the window is not there.
double playOnce(const Play& play, bool windowed, double seconds, FrameTimes& times, std::string& why);

// Plays the scene again and again, each time in a new World with a new backend (a new window and
// OpenGL context when windowed), until `seconds` of game time have been played; empty when it
// cannot run.
FrameTimes playFor(const Play& play, bool windowed, double seconds, std::string& why);

// Puts SDL on its offscreen driver and sound on the dummy device, for windowed runs.
void useOffscreenWindow();

// median_ms, cpu_median_ms, bot_median_ms, frames and peak_MB (the process's resident peak so
// far), with the goal as the label.
void report(benchmark::State& state, const FrameTimes& times, const char* goal);

// The whole of one frame benchmark: `seconds` of game time played (windowed on the offscreen
// driver), reported with the goal, or the benchmark skipped with the reason it cannot run.
void measure(benchmark::State& state, const Play& play, bool windowed, double seconds, const char* goal);

double median(std::vector<double> v);
double peakMegabytes();

} // namespace benchplay
