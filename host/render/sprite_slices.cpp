#include "host/render/sprite_slices.h"

#include <cstddef>

namespace host {

std::vector<SpriteSlice> planSpriteSlices(std::span<const uint32_t> runSprites,
                                          std::span<const uint32_t> runTriangles, const SpriteQueueCost& cost,
                                          double budget) {
    std::vector<SpriteSlice> slices;
    double queued = 0;
    for (uint32_t run = 0; run < runSprites.size(); ++run) {
        const uint32_t n = runSprites[run];
        if (n == 0) continue;
        const double perSprite = cost.perTriangle * double(run < runTriangles.size() ? runTriangles[run] : 0);
        // Every draw call brings its state into the queue, the first of a run and each after a cut.
        queued += cost.perRun;
        uint32_t first = 0;
        for (uint32_t i = 0; budget > 0 && i < n; ++i) {
            queued += perSprite;
            if (queued < budget) continue;
            slices.push_back({run, first, i + 1 - first, true});
            first = i + 1;
            queued = first < n ? cost.perRun : 0;
        }
        if (first < n) slices.push_back({run, first, n - first, false});
    }
    // Nothing is left to hand over after the last sprite: the caller's next flush does it.
    if (!slices.empty()) slices.back().flushAfter = false;
    return slices;
}

} // namespace host
