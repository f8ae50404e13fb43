#pragma once

// The yardsticks the drawing benchmarks report beside their figures: a plain copy of one
// 1080x1920 frame's pixels, once with both frames in the cache (the same two frames every time;
// on a machine with a large last-level cache they stay there), once from memory (frames taken in
// turn from a set larger than any cache). Each benchmark file registers them with
// BENCHMARK(BM_MemcpyFrame) and BENCHMARK(BM_MemcpyFrameFromMemory).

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

inline void BM_MemcpyFrameFromMemory(benchmark::State& state) {
    const size_t bytes = size_t{1080} * 1920 * 4;
    constexpr size_t kFrames = 32;  // 265 MB
    std::vector<std::vector<uint8_t>> frames(kFrames, std::vector<uint8_t>(bytes, 7));
    size_t i = 0;
    for (auto _ : state) {
        std::memcpy(frames[(i + 1) % kFrames].data(), frames[i].data(), bytes);
        benchmark::DoNotOptimize(frames[(i + 1) % kFrames].data());
        benchmark::ClobberMemory();
        i = (i + 2) % kFrames;
    }
}
