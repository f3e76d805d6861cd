#pragma once
// Assets made from recipes (painted textures, rendered sounds) kept on disk between runs:
// making one costs milliseconds to tenths of a second, reading it back far less. An entry is
// found by its kind, its name and a key made from the recipe's text, so a changed recipe is made
// afresh; damaged or foreign entries are ignored.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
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
// The stored bytes of an entry, or nothing: a missing, cut short, overlong or foreign entry, or
// one whose checksum does not match its bytes, is not there.
std::optional<std::vector<char>> readBaked(const std::string& kind, const std::string& name, uint64_t key);
// The same read straight into the caller's memory: the entry's first head.size() bytes go to
// head, then body(head, rest) says where the other `rest` bytes go (nullptr: not wanted). False
// when the entry is not there as above; what was read is then to be thrown away.
bool readBaked(const std::string& kind, const std::string& name, uint64_t key, std::span<char> head,
               const std::function<char*(std::span<const char> head, size_t rest)>& body);
// Whether an entry is stored (its header alone is read): for work that fills the cache ahead.
bool hasBaked(const std::string& kind, const std::string& name, uint64_t key);
// The recipes under `dir` (NAME.json, NAME relative to dir) that no file with the extension
// `madeFile` (".png", ".wav") stands in for: what a cache-filling pass has to make.
std::vector<std::string> recipeNames(const std::filesystem::path& dir, const std::string& madeFile);
// Stores an entry; failures are silent (the cache is only a shortcut).
void writeBaked(const std::string& kind, const std::string& name, uint64_t key,
                const std::vector<char>& bytes);
// The same for an entry made of parts laid end to end.
void writeBaked(const std::string& kind, const std::string& name, uint64_t key,
                std::initializer_list<std::span<const char>> parts);

// What an entry's bytes are checked against: four lanes of two running sums over 64-bit words,
// mixed with the length at the end, fed in pieces of any size (the same bytes give the same sum
// however they are cut). It finds damage, not forgery: whoever can write the cache can write a sum.
class BakedChecksum {
public:
    void add(const void* data, size_t size);
    uint64_t finish() const;

private:
    void addBlocks(const unsigned char* blocks, size_t count);
    uint64_t sums_[8] = {};
    unsigned char block_[32] = {};
    size_t buffered_ = 0;
    uint64_t total_ = 0;
};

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
