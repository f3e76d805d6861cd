#include "host/scene/baked_cache.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "host/core/parallel.h"

#include <unistd.h>

namespace host {

namespace {

constexpr char kMagic[8] = {'R', 'F', 'B', 'A', 'K', 'E', '0', '1'};

struct Header {
    char magic[8];
    uint64_t key;
    uint64_t size;
};

struct Override {
    bool set = false;
    std::optional<std::filesystem::path> dir;
};
Override& override() {
    static Override o;
    return o;
}

std::filesystem::path entryPath(const std::filesystem::path& dir, const std::string& kind,
                                const std::string& name, uint64_t key) {
    std::string flat;
    for (char c : name)
        flat += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '.';
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    return dir / kind / (flat + "-" + hex + ".bin");
}

} // namespace

std::optional<std::filesystem::path> bakedCacheDir() {
    if (override().set) return override().dir;
    if (const char* env = std::getenv("ROTORFIRE_CACHE_DIR")) {
        if (*env == 0) return std::nullopt;
        return std::filesystem::path(env);
    }
#ifdef ROTORFIRE_CACHE_DIR
    return std::filesystem::path(ROTORFIRE_CACHE_DIR);
#else
    return std::nullopt;
#endif
}

void setBakedCacheDir(std::optional<std::filesystem::path> dir) {
    override().set = true;
    override().dir = std::move(dir);
    if (override().dir && override().dir->empty()) override().dir.reset();
}

void resetBakedCacheDir() { override() = Override{}; }

uint64_t bakedKey(const std::string& recipeText, uint32_t version) {
    uint64_t h = 1469598103934665603ull ^ version;
    for (unsigned char c : recipeText)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

std::optional<std::vector<char>> readBaked(const std::string& kind, const std::string& name, uint64_t key) {
    auto dir = bakedCacheDir();
    if (!dir) return std::nullopt;
    std::ifstream in(entryPath(*dir, kind, name, key), std::ios::binary);
    if (!in) return std::nullopt;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key || h.size > (512ull << 20))
        return std::nullopt;
    std::vector<char> bytes(h.size);
    if (!in.read(bytes.data(), std::streamsize(bytes.size()))) return std::nullopt;
    return bytes;
}

std::vector<std::string> recipeNames(const std::filesystem::path& dir, const std::string& madeFile) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
        if (e.path().extension() != ".json") continue;
        fs::path made = e.path();
        if (fs::exists(made.replace_extension(madeFile))) continue; // the made file wins
        names.push_back(fs::relative(e.path(), dir).replace_extension().generic_string());
    }
    return names;
}

bool hasBaked(const std::string& kind, const std::string& name, uint64_t key) {
    auto dir = bakedCacheDir();
    if (!dir) return false;
    std::ifstream in(entryPath(*dir, kind, name, key), std::ios::binary);
    Header h{};
    return in && in.read(reinterpret_cast<char*>(&h), sizeof h) &&
           std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.key == key;
}

void writeBaked(const std::string& kind, const std::string& name, uint64_t key,
                const std::vector<char>& bytes) {
    auto dir = bakedCacheDir();
    if (!dir) return;
    auto file = entryPath(*dir, kind, name, key);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return;
    // Written aside and renamed into place, so a reader never sees half an entry.
    auto temp = file;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        Header h{};
        std::memcpy(h.magic, kMagic, sizeof kMagic);
        h.key = key;
        h.size = bytes.size();
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

size_t runBakeJobs(std::vector<BakeJob> jobs, int threads) {
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const BakeJob& a, const BakeJob& b) { return a.cost > b.cost; });
    std::atomic<size_t> stored{0};
    parallelFor(jobs.size(), threads, [&](size_t i) { stored.fetch_add(jobs[i].make()); });
    return stored.load();
}

} // namespace host
