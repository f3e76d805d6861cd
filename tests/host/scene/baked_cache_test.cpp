/*
 * Exercises the on-disk cache of baked data: entries filed under a folder, a name and a key, their
 * checksum, and the runner of bake jobs. The fixture points the cache at a folder of its own, and
 * the damage test edits the stored file's raw bytes between a write and a read to see that the
 * entry is refused. The checksum and job tests work in memory and write no entries themselves.
 */
#include <filesystem>
#include <fstream>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "host/scene/baked_cache.h"

namespace {

namespace fs = std::filesystem;

class BakedCache : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folder, and
    // whatever an earlier process with the same id left behind is removed first. The payload
    // counts up from 7 and wraps round after 256 values, so neighbouring bytes differ.
    void SetUp() override {
        root = fs::temp_directory_path() / ("rotorfire-baked-" + std::to_string(::getpid()));
        fs::remove_all(root);
        host::setBakedCacheDir(root);
        payload.resize(1000);
        std::iota(payload.begin(), payload.end(), char(7));
    }
    void TearDown() override {
        host::resetBakedCacheDir();
        fs::remove_all(root);
    }
    // Expects one file under "things" and returns it. The check is an EXPECT because gtest's
    // ASSERT macros cannot be used in a function that returns a value; the empty path covers the
    // case with no file.
    fs::path onlyEntry() const {
        std::vector<fs::path> files;
        for (auto& e : fs::directory_iterator(root / "things"))
            files.push_back(e.path());
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? fs::path() : files[0];
    }
    static std::vector<char> bytesOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Replaces the whole file, so a shortened entry really ends early. The temporary stream closes
    // at the end of the statement, which puts the bytes in place before the next read.
    static void store(const fs::path& file, const std::vector<char>& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), std::streamsize(bytes.size()));
    }

    fs::path root;
    std::vector<char> payload;
    static constexpr uint64_t kKey = 0x1234abcd;
};

TEST_F(BakedCache, EntryReadsBackWholeAndInParts) {
    host::writeBaked("things", "a/b", kKey, payload);
    EXPECT_TRUE(host::hasBaked("things", "a/b", kKey));
    EXPECT_EQ(host::readBaked("things", "a/b", kKey), payload);
    EXPECT_FALSE(host::readBaked("things", "a/b", kKey + 1)) << "another key is another entry";

    // Written in two parts, read back with a header apart and the rest straight into a buffer.
    const std::vector<char> head(payload.begin(), payload.begin() + 16),
        rest(payload.begin() + 16, payload.end());
    host::writeBaked("things", "split", kKey, {std::span<const char>(head), std::span<const char>(rest)});
    char readHead[16];
    std::vector<char> readRest;
    // The reader fills the 16 byte header, then calls back with it and the size of the remainder,
    // here 984, and writes into the buffer the callback returns. The size is known only then, so
    // the vector is resized inside the callback and must not be resized again before the call
    // returns.
    const bool ok =
        host::readBaked("things", "split", kKey, readHead, [&](std::span<const char> h, size_t n) {
            EXPECT_EQ(std::vector<char>(h.begin(), h.end()), head)
                << "the header is there before the rest is asked for";
            readRest.resize(n);
            return readRest.data();
        });
    EXPECT_TRUE(ok);
    EXPECT_EQ(readRest, rest);
    EXPECT_EQ(host::readBaked("things", "split", kKey), payload) << "parts laid end to end";
}

// Every kind of damage leaves the entry unread; nothing past the checksum is trusted.
TEST_F(BakedCache, DamagedEntriesAreNotThere) {
    struct Case {
        const char* what;
        void (*damage)(std::vector<char>&);
        bool stillListed; // hasBaked reads the header and the length only
    };
    // The damage relies on the entry's header layout: magic at byte 0, key at 8, length at 16 and
    // checksum at 24. A change to that layout has to be carried over to these offsets.
    const Case cases[] = {
        {"a payload byte changed", [](std::vector<char>& b) { b[b.size() / 2] ^= 0x10; }, true},
        {"the last byte changed", [](std::vector<char>& b) { b.back() ^= 1; }, true},
        {"the checksum changed", [](std::vector<char>& b) { b[24] ^= 1; }, true},
        {"the key changed", [](std::vector<char>& b) { b[8] ^= 1; }, false},
        {"the magic changed", [](std::vector<char>& b) { b[0] = 'X'; }, false},
        {"cut short", [](std::vector<char>& b) { b.resize(b.size() - 3); }, false},
        {"cut inside the header", [](std::vector<char>& b) { b.resize(10); }, false},
        {"empty", [](std::vector<char>& b) { b.clear(); }, false},
        {"bytes added at the end", [](std::vector<char>& b) { b.push_back(0); }, false},
        {"a length far beyond the file", [](std::vector<char>& b) { b[16 + 5] = 0x7f; }, false},
    };
    for (const auto& c : cases) {
        // Starting each case from nothing keeps onlyEntry at one file. It also means writeBaked
        // has to create the missing folders itself.
        fs::remove_all(root);
        host::writeBaked("things", "item", kKey, payload);
        const fs::path file = onlyEntry();
        auto bytes = bytesOf(file);
        c.damage(bytes);
        store(file, bytes);
        EXPECT_FALSE(host::readBaked("things", "item", kKey)) << c.what;
        char head[4];
        std::vector<char> rest;
        // The form that reads in parts must refuse the same damage. Only its result is checked:
        // the callback may already have run and the buffer may hold bytes by the time the checksum
        // fails.
        EXPECT_FALSE(host::readBaked("things", "item", kKey, head, [&](std::span<const char>, size_t n) {
            rest.resize(n);
            return rest.data();
        })) << c.what;
        EXPECT_EQ(host::hasBaked("things", "item", kKey), c.stillListed) << c.what;
        host::writeBaked("things", "item", kKey, payload); // a fresh write mends it
        EXPECT_EQ(host::readBaked("things", "item", kKey), payload) << c.what;
    }
}

TEST_F(BakedCache, ChecksumIsTheSameHoweverTheBytesAreCutAndChangesWithAnyBit) {
    // Cuts are ascending offsets into the payload, and the last add takes what remains. {31, 32,
    // 33} feeds pieces of 31, 1, 1 and 967 bytes, while {1000} ends with an empty piece, which
    // must not alter the sum.
    auto sumOf = [&](std::initializer_list<size_t> cuts) {
        host::BakedChecksum sum;
        size_t at = 0;
        for (size_t cut : cuts) {
            sum.add(payload.data() + at, cut - at);
            at = cut;
        }
        sum.add(payload.data() + at, payload.size() - at);
        return sum.finish();
    };
    const uint64_t whole = sumOf({});
    for (auto cuts :
         {std::initializer_list<size_t>{1}, {31, 32, 33}, {5, 6, 7, 8, 9, 999}, {64, 500}, {1000}})
        EXPECT_EQ(sumOf(cuts), whole);
    for (size_t at : {size_t(0), size_t(31), size_t(32), size_t(500), size_t(999)})
        for (int bit : {0, 7}) {
            // Flips one bit, lowest or highest, and the same xor below restores it, so each check
            // differs from the original payload by a single bit.
            payload[at] ^= char(1 << bit);
            EXPECT_NE(sumOf({}), whole) << "byte " << at << " bit " << bit;
            payload[at] ^= char(1 << bit);
        }
    host::BakedChecksum shorter;
    shorter.add(payload.data(), payload.size() - 1);
    host::BakedChecksum zeroAdded;
    zeroAdded.add(payload.data(), payload.size());
    zeroAdded.add("\0", 1);
    EXPECT_NE(shorter.finish(), whole);
    EXPECT_NE(zeroAdded.finish(), whole) << "a trailing zero byte counts";
}

TEST_F(BakedCache, JobsRunDearestFirstAndTheirEntriesAreCounted) {
    std::vector<int> order;
    std::vector<host::BakeJob> jobs;
    for (int cost : {3, 9, 1, 5})
        jobs.push_back({double(cost), [&order, cost] {
                            order.push_back(cost);
                            return size_t(cost == 9 ? 2 : 1); // one recipe stored under two names
                        }});
    // The result is the sum of what the jobs return, 1 + 2 + 1 + 1 = 5, not the number of jobs,
    // which is 4.
    EXPECT_EQ(host::runBakeJobs(jobs, 1), 5u);
    EXPECT_EQ(order, (std::vector<int>{9, 5, 3, 1}));
    EXPECT_EQ(host::runBakeJobs({}, 4), 0u);
}

} // namespace
