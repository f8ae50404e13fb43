// The board's work for one tap on a full 10 x 10 board: find the groups, take the tapped group
// off, let the tiles fall, close the columns and find the groups again.
#include <benchmark/benchmark.h>

#include <random>

#include "app/play/BoardModel.h"

namespace {

std::vector<int32_t> Layout(uint32_t seed) {
    std::mt19937 engine(seed);
    auto colours = BoardModel::GenerateColours(10, 10, 50, 5, [&](int32_t min, int32_t max) {
        return std::uniform_int_distribution<int32_t>(min, max - 1)(engine);
    });
    for (auto& c : colours) c += 1;
    return colours;
}

void BM_OneTapOnAFullBoard(benchmark::State& state) {
    const auto layout = Layout(42);
    BoardModel board;
    board.Reset(10, 10);
    std::vector<BoardModel::Move> moves;
    moves.reserve(200);
    for (auto _ : state) {
        state.PauseTiming();
        board.Fill(layout);
        state.ResumeTiming();
        board.FindGroups();
        const int32_t group = board.ClearableGroups().begin()->first;
        auto cleared = board.RemoveGroup(group);
        moves.clear();
        board.Fall(moves);
        board.CloseColumns(moves);
        benchmark::DoNotOptimize(board.FindGroups());
        benchmark::DoNotOptimize(cleared.data());
    }
}
BENCHMARK(BM_OneTapOnAFullBoard);

void BM_GenerateLayout(benchmark::State& state) {
    uint32_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(Layout(seed++));
}
BENCHMARK(BM_GenerateLayout);

}  // namespace
