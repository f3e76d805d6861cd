/*
 * Stores generated assets as files named by kind, name and key, and reads them back only when
 * header, length and checksum agree. Writing builds a header over the parts, writes a temporary
 * file and renames it; reading checks in the reverse direction. Every failure, including having no
 * cache folder, shows up as a miss or a skipped write, so callers must be able to make the asset
 * again. The folder is looked up afresh on each call.
 */
#include "host/scene/baked_cache.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "host/core/parallel.h"

#include <unistd.h>

namespace host {

namespace {

// Entries starting with other bytes count as missing, so changing this retires everything stored
// before.
constexpr char kMagic[8] = {'R', 'F', 'B', 'A', 'K', 'E', '0', '3'};
constexpr uint64_t kMaxEntryBytes = 512ull << 20;

// Written and read as raw bytes, so field order and sizes are the file format; a change here needs
// a new magic.
struct Header {
    char magic[8];
    uint64_t key;
    uint64_t size;     // of what follows the header
    uint64_t checksum; // of what follows the header (BakedChecksum)
};

// The flag separates "overridden to no cache" from "not overridden", which an empty dir alone
// could not.
struct Override {
    bool set = false;
    std::optional<std::filesystem::path> dir;
};
Override& override() {
    static Override o;
    return o;
}

// Flattens the name so that it needs no subfolders: "ui/play" becomes "ui.play-" plus 16 hex
// digits. "ui.play" flattens alike, leaving the key to tell the two apart.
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

// The override wins, then the environment variable, then the built-in path. A variable set to
// nothing turns the cache off even where a path is built in.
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

// An FNV-1a style hash with the version mixed into its start, so a new version changes the key of
// the same text and old entries are no longer found.
uint64_t bakedKey(const std::string& recipeText, uint32_t version) {
    uint64_t h = 1469598103934665603ull ^ version;
    for (unsigned char c : recipeText)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// The result does not depend on how the data is split across calls, which lets the writer add
// parts and the reader add head and body. With 32-byte blocks, adding 40 bytes sums one block and
// holds 8; adding 30 more completes a second with 24 and holds 6.
void BakedChecksum::add(const void* data, size_t size) {
    if (size == 0) return; // an empty part may come with no buffer at all
    const auto* p = static_cast<const unsigned char*>(data);
    total_ += size;
    if (buffered_ > 0) {
        const size_t take = std::min(size, sizeof block_ - buffered_);
        std::memcpy(block_ + buffered_, p, take);
        buffered_ += take, p += take, size -= take;
        if (buffered_ < sizeof block_) return;
        addBlocks(block_, 1);
        buffered_ = 0;
    }
    // The held block is empty by now, so whole blocks are summed straight from the caller's memory
    // and only the tail is copied.
    addBlocks(p, size / sizeof block_);
    p += size / sizeof block_ * sizeof block_, size %= sizeof block_;
    std::memcpy(block_, p, size);
    buffered_ = size;
}

void BakedChecksum::addBlocks(const unsigned char* p, size_t blocks) {
    // Two running sums per lane: the first changes with any changed word, the second with any
    // word moved. Additions only, on locals the compiler keeps in registers, two blocks a turn.
    uint64_t a0 = sums_[0], a1 = sums_[1], a2 = sums_[2], a3 = sums_[3];
    uint64_t b0 = sums_[4], b1 = sums_[5], b2 = sums_[6], b3 = sums_[7];
    uint64_t w[8];
    for (; blocks >= 2; blocks -= 2, p += 2 * sizeof block_) {
        std::memcpy(w, p, sizeof w);
        a0 += w[0], a1 += w[1], a2 += w[2], a3 += w[3];
        b0 += a0, b1 += a1, b2 += a2, b3 += a3;
        a0 += w[4], a1 += w[5], a2 += w[6], a3 += w[7];
        b0 += a0, b1 += a1, b2 += a2, b3 += a3;
    }
    if (blocks == 1) {
        std::memcpy(w, p, sizeof block_);
        a0 += w[0], a1 += w[1], a2 += w[2], a3 += w[3];
        b0 += a0, b1 += a1, b2 += a2, b3 += a3;
    }
    sums_[0] = a0, sums_[1] = a1, sums_[2] = a2, sums_[3] = a3;
    sums_[4] = b0, sums_[5] = b1, sums_[6] = b2, sums_[7] = b3;
}

// Works on a copy, so the running sum stays as it was and more data can still be added.
uint64_t BakedChecksum::finish() const {
    BakedChecksum last = *this;
    if (buffered_ > 0) { // the tail, padded with zeros; the length below tells the padding apart
        std::memset(last.block_ + buffered_, 0, sizeof block_ - buffered_);
        last.addBlocks(last.block_, 1);
    }
    auto mix = [](uint64_t h) {
        h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
        h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
        return h ^ (h >> 31);
    };
    uint64_t h = mix(total_ + 0x9e3779b97f4a7c15ull);
    // Chaining each sum through the mixer makes the order of the lanes count.
    for (uint64_t sum : last.sums_)
        h = mix(h ^ sum);
    return h;
}

// The body callback sees the head, then returns room for the remaining bytes, or null to refuse
// the entry. The checksum is compared last, so on false both buffers may hold partial or damaged
// data and must be dropped.
bool readBaked(const std::string& kind, const std::string& name, uint64_t key, std::span<char> head,
               const std::function<char*(std::span<const char> head, size_t rest)>& body) {
    auto dir = bakedCacheDir();
    if (!dir) return false;
    std::ifstream in(entryPath(*dir, kind, name, key), std::ios::binary);
    if (!in) return false;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
    // The size is bounded before the callback runs, as the callback may allocate that much. It
    // must also cover the head, or the subtraction below would wrap around.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key || h.size > kMaxEntryBytes ||
        h.size < head.size())
        return false;
    if (!in.read(head.data(), std::streamsize(head.size()))) return false;
    const size_t rest = size_t(h.size) - head.size();
    char* to = body(head, rest);
    // Null is fine when nothing remains: an empty vector's data() may be null.
    if (!to && rest > 0) return false;
    if (rest > 0 && !in.read(to, std::streamsize(rest))) return false;
    if (in.peek() != std::char_traits<char>::eof()) return false; // longer than it says
    BakedChecksum sum;
    sum.add(head.data(), head.size());
    sum.add(to, rest);
    return sum.finish() == h.checksum;
}

std::optional<std::vector<char>> readBaked(const std::string& kind, const std::string& name, uint64_t key) {
    std::vector<char> bytes;
    const bool ok = readBaked(kind, name, key, {}, [&](std::span<const char>, size_t rest) {
        bytes.resize(rest);
        return bytes.data();
    });
    if (!ok) return std::nullopt;
    return bytes;
}

std::vector<std::string> recipeNames(const std::filesystem::path& dir, const std::string& madeFile) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a missing folder gives an empty list instead of an exception.
    for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
        if (e.path().extension() != ".json") continue;
        fs::path made = e.path();
        // With madeFile ".png", "ui/play.json" is skipped if "ui/play.png" exists; otherwise it is
        // listed as "ui/play".
        if (fs::exists(made.replace_extension(madeFile))) continue; // the made file wins
        names.push_back(fs::relative(e.path(), dir).replace_extension().generic_string());
    }
    return names;
}

// A cheap test that reads the header and compares the file's length, such as 32 + 100 = 132 bytes
// for 100 bytes of content. The checksum is not computed, so readBaked can still reject an entry
// found here.
bool hasBaked(const std::string& kind, const std::string& name, uint64_t key) {
    auto dir = bakedCacheDir();
    if (!dir) return false;
    const auto file = entryPath(*dir, kind, name, key);
    std::ifstream in(file, std::ios::binary);
    Header h{};
    if (!in || !in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    return std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.key == key && !ec &&
           bytes == sizeof h + h.size;
}

void writeBaked(const std::string& kind, const std::string& name, uint64_t key,
                std::initializer_list<std::span<const char>> parts) {
    auto dir = bakedCacheDir();
    if (!dir) return;
    auto file = entryPath(*dir, kind, name, key);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    BakedChecksum sum;
    // Size and checksum are gathered before writing, because the header goes first in the file.
    for (auto part : parts) {
        sum.add(part.data(), part.size());
        h.size += part.size();
    }
    h.checksum = sum.finish();
    // Written aside and renamed into place, so a reader never sees half an entry; the name
    // aside is the process's and the thread's own, as several threads fill the cache at once.
    auto temp = file;
    temp += ".tmp" + std::to_string(::getpid()) + "-" +
            std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        for (auto part : parts)
            out.write(part.data(), std::streamsize(part.size()));
        // Closing flushes the buffer, so a full disk shows in the stream state before the rename.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

void writeBaked(const std::string& kind, const std::string& name, uint64_t key,
                const std::vector<char>& bytes) {
    writeBaked(kind, name, key, {std::span<const char>(bytes)});
}

size_t runBakeJobs(std::vector<BakeJob> jobs, int threads) {
    // Costliest jobs go to the front, so a long one is not left for the end; equal costs keep
    // their order.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const BakeJob& a, const BakeJob& b) { return a.cost > b.cost; });
    // Atomic because jobs on several threads add their results to it.
    std::atomic<size_t> stored{0};
    parallelFor(jobs.size(), threads, [&](size_t i) { stored.fetch_add(jobs[i].make()); });
    return stored.load();
}

} // namespace host
