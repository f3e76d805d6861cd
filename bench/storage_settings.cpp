// Writing and reading the settings file's text for stores of 1,000 to 40,000 keys: both should
// grow linearly with the keys (40,000 keys took seconds when each key was looked up in the
// ordered object before being appended).
#include <benchmark/benchmark.h>

#include <string>

#include "host/storage/settings_codec.h"

namespace {

host::SettingMap makeValues(int keys) {
    host::SettingMap values;
    for (int i = 0; i < keys; ++i) {
        const std::string key = "key" + std::to_string(i);
        if (i % 3 == 0) values.emplace(key, i);
        if (i % 3 == 1) values.emplace(key, float(i) * 0.5f);
        if (i % 3 == 2) values.emplace(key, std::string("value ") + std::to_string(i));
    }
    return values;
}

void BM_EncodeSettings(benchmark::State& state) {
    const auto values = makeValues(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(host::encodeSettings(values));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EncodeSettings)->RangeMultiplier(4)->Range(1000, 40000)->Complexity(benchmark::oN);

void BM_DecodeSettings(benchmark::State& state) {
    const std::string text = host::encodeSettings(makeValues(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(host::decodeSettings(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DecodeSettings)->RangeMultiplier(4)->Range(1000, 40000)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
