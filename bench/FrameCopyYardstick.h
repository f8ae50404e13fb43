#pragma once

// The yardstick the drawing benchmarks report beside their figures: a plain copy of one
// 1080x1920 frame's pixels. Each benchmark file registers it with BENCHMARK(BM_MemcpyFrame).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

inline void BM_MemcpyFrame(benchmark::State& state) {
    const size_t bytes = size_t{1080} * 1920 * 4;
    std::vector<uint8_t> from(bytes, 7), to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
