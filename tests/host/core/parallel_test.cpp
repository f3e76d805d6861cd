// The loading thread pool: every item runs exactly once whatever the number of threads, and an
// item that throws is counted without stopping the others.
#include <atomic>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/parallel.h"

namespace {

TEST(ParallelFor, RunsEveryItemOnceAndCountsTheOnesThatThrow) {
    struct Case {
        size_t items;
        int threads;
    };
    const Case cases[] = {{0, 4}, {1, 4}, {7, 1}, {100, 3}, {100, 0}, {5, 16}};
    for (const Case& c : cases) {
        std::vector<std::atomic<int>> runs(c.items);
        const size_t failed = host::parallelFor(c.items, c.threads, [&](size_t i) {
            runs[i].fetch_add(1);
            if (i % 10 == 3) throw std::runtime_error("bad item");
        });
        for (size_t i = 0; i < c.items; ++i)
            EXPECT_EQ(runs[i].load(), 1) << c.items << " items on " << c.threads << " threads, item " << i;
        EXPECT_EQ(failed, (c.items + 6) / 10) << c.items << " items on " << c.threads << " threads";
    }
    EXPECT_GE(host::loadingThreads(4), 1);
    EXPECT_LE(host::loadingThreads(4), 4);
}

} // namespace
