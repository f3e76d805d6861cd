#pragma once
// Where a camera's particle draw is cut so that the software driver's queued work stays bounded.
// The driver keeps, for every draw it has queued and not yet rasterized, a copy of the draw's
// whole state (its texture and sampler tables are most of it, about 60 KB); a dense cloud of a
// thousand sprite runs queued whole holds 70 MB while the raster threads work through it. Cut
// every so many bytes, the renderer hands each slice to the raster threads and waits, before
// queueing more, for the slice before last: the raster threads always have a slice to work on,
// and the calling thread never runs more than two ahead. The sprites keep their order, so the
// picture is the same.
#include <cstdint>
#include <span>
#include <vector>

namespace host {

// Some sprites of one run drawn in one call, then handed to the raster threads if flushAfter.
struct SpriteSlice {
    uint32_t run;          // index of the run among the pass's runs
    uint32_t first, count; // the run's sprites, counted from its first
    bool flushAfter = false;
    bool operator==(const SpriteSlice&) const = default;
};

// What the driver queues: a draw state for each run, and each sprite's triangles set up.
struct SpriteQueueCost {
    double perRun = 0;      // bytes of a draw's state
    double perTriangle = 0; // bytes of a triangle's set-up (planes, inputs and their steps)
};

// The driver's figures (measured: 61 KB of heap per run of a sprite draw).
constexpr SpriteQueueCost kDriverSpriteCost{64.0 * 1024, 500};

// runSprites: each run's sprite count, in drawing order; runTriangles: each run's triangles per
// sprite. A flush follows the sprite that brings the work queued since the last flush to `budget`
// or more, cutting its run there; none follows the last sprite (the pass goes on and the next
// flush is the caller's). budget <= 0: one slice per run, no flushes.
std::vector<SpriteSlice> planSpriteSlices(std::span<const uint32_t> runSprites,
                                          std::span<const uint32_t> runTriangles, const SpriteQueueCost& cost,
                                          double budget);

} // namespace host
