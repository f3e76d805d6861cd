#pragma once
// Runs work(i) for i in [0, count) on a few threads (the calling one among them) and returns
// when every item is done. Items are handed out one at a time, so uneven items balance. For
// work that shares nothing but what it reads; an exception in an item is caught and counted.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace host {

// Threads worth using for loading work: the machine's cores, at most `cap`.
inline int loadingThreads(int cap = 4) {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(int(cores == 0 ? 1 : cores), 1, cap);
}

// The number of items whose work threw.
template <class F>
size_t parallelFor(size_t count, int threads, F&& work) {
    std::atomic<size_t> next{0}, failed{0};
    auto run = [&] {
        for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            try {
                work(i);
            } catch (...) {
                failed.fetch_add(1);
            }
        }
    };
    const int helpers = int(std::min<size_t>(size_t(std::max(threads, 1)), count)) - 1;
    std::vector<std::thread> pool;
    pool.reserve(size_t(std::max(helpers, 0)));
    for (int t = 0; t < helpers; ++t)
        pool.emplace_back(run);
    run();
    for (auto& t : pool)
        t.join();
    return failed.load();
}

} // namespace host
