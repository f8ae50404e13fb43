/*
 * Times saving the preference store, looking up one setting in it, and two text functions, a
 * digest and a cipher. Each store benchmark works in its own temp folder: it points the data
 * directory there, reloads the secrets, resets the store and fills it before timing starts, then
 * deletes the folder.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/Encrypt.h"
#include "framework/data/FileBasedPrefs.h"

using namespace Pellimorne::Framework;

namespace {

// A store about the size the game keeps: a few records as JSON texts and a hundred settings.
void FillStore() {
    // Gives 100 integers, setting0 to setting99, each holding its own number, and three records of
    // 4,000 characters, about 12,000 characters of text in all.
    for (int i = 0; i < 100; ++i) FileBasedPrefs::SetInt("setting" + std::to_string(i), i);
    std::string record(4000, 'x');
    for (int i = 0; i < 3; ++i)
        FileBasedPrefs::SetString("Pellimorne.App.Record" + std::to_string(i), record);
}

void BM_PrefsSaveEnciphered(benchmark::State& state) {
    // mkdtemp writes the real name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/blokora-bench-XXXXXX";
    if (!mkdtemp(pattern)) return state.SkipWithError("no temp folder");
    Engine::Application::SetDataDirectory(pattern);
    ClientSecrets::Reload();
    FileBasedPrefs::ResetForTests();
    FillStore();
    for (auto _ : state) benchmark::DoNotOptimize(FileBasedPrefs::ManualySave());
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_PrefsSaveEnciphered)->Unit(benchmark::kMillisecond);

void BM_PrefsLookup(benchmark::State& state) {
    char pattern[] = "/tmp/blokora-bench-XXXXXX";
    if (!mkdtemp(pattern)) return state.SkipWithError("no temp folder");
    Engine::Application::SetDataDirectory(pattern);
    ClientSecrets::Reload();
    FileBasedPrefs::ResetForTests();
    FillStore();
    // Reads the last integer stored, so the key is present and the default of 0 is not what comes
    // back.
    for (auto _ : state) benchmark::DoNotOptimize(FileBasedPrefs::GetInt("setting99", 0));
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_PrefsLookup);

void BM_Md532(benchmark::State& state) {
    std::string text(200, 'a');
    for (auto _ : state) benchmark::DoNotOptimize(Encrypt::Md532(text));
}
BENCHMARK(BM_Md532);

void BM_DESEnCode(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Encrypt::DESEnCode("110101199003077777", "Tk8sPx2q"));
}
BENCHMARK(BM_DESEnCode);

}  // namespace
