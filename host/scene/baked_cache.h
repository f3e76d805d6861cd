#pragma once
// Assets made from recipes (painted textures, rendered sounds) kept on disk between runs:
// making one costs milliseconds to tenths of a second, reading it back far less. An entry is
// found by its kind, its name and a key made from the recipe's text, so a changed recipe is made
// afresh; damaged or foreign entries are ignored.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host {

// ROTORFIRE_CACHE_DIR in the environment, else the build's cache folder; none when empty.
std::optional<std::filesystem::path> bakedCacheDir();
// Overrides the folder (tests); an empty or absent path turns the cache off.
void setBakedCacheDir(std::optional<std::filesystem::path> dir);
// Back to the environment's or the build's folder.
void resetBakedCacheDir();

// A key for a recipe's text; `version` changes when the maker changes what a recipe makes.
uint64_t bakedKey(const std::string& recipeText, uint32_t version);
// The stored bytes of an entry, or nothing.
std::optional<std::vector<char>> readBaked(const std::string& kind, const std::string& name, uint64_t key);
// Whether an entry is stored (its header alone is read): for work that fills the cache ahead.
bool hasBaked(const std::string& kind, const std::string& name, uint64_t key);
// The recipes under `dir` (NAME.json, NAME relative to dir) that no file with the extension
// `madeFile` (".png", ".wav") stands in for: what a cache-filling pass has to make.
std::vector<std::string> recipeNames(const std::filesystem::path& dir, const std::string& madeFile);
// Stores an entry; failures are silent (the cache is only a shortcut).
void writeBaked(const std::string& kind, const std::string& name, uint64_t key,
                const std::vector<char>& bytes);

// Filling the cache ahead of the loads: one job makes one recipe's asset and stores it under
// every name that recipe is found by, returning how many entries it stored. `cost` guesses what
// it takes (nanoseconds of one core, roughly), so that the dearest start first.
struct BakeJob {
    double cost = 0;
    std::function<size_t()> make;
};
// Runs the jobs (of every kind together) on `threads` threads, dearest first, so that no big one is
// left to run alone at the end. Returns the entries stored.
size_t runBakeJobs(std::vector<BakeJob> jobs, int threads);

} // namespace host
