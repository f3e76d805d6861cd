/*
 * StorageTest makes a uniquely named directory and turns log and trace capture on before each test
 * body, then undoes both afterwards. The free helpers read, write and list files there, and
 * logged() picks lines of one level from the capture that SetUp started. Capture is cleared at
 * both ends, so lines from one test are not counted in another.
 */
#pragma once
// Shared by the storage tests: a fresh temporary directory per test, a captured quiet log and trace,
// and small file helpers.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/log.h"
#include "host/core/trace.h"
#include "host/storage/data_dir.h"

namespace storagetest {
namespace fs = std::filesystem;

// Binary mode keeps line endings and nul bytes as they are. A file that cannot be opened reads as
// an empty string.
inline std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeText(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
}

inline std::vector<std::string> logged(host::LogLevel level) {
    std::vector<std::string> out;
    for (const auto& line : host::log::captured())
        if (line.level == level) out.push_back(line.text);
    return out;
}

inline std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

class StorageTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X in place, hence a mutable string that then holds the real
        // path.
        std::string pattern = (fs::temp_directory_path() / "rotorfire-storage-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        host::log::setEcho(false);
        host::log::setCapture(true);
        host::log::clearCaptured();
        host::trace::setCapture(true);
        host::trace::clearCaptured();
    }

    void TearDown() override {
        // With an error code these calls report failure instead of throwing, so cleanup goes on.
        std::error_code ec;
        // Give back write permission a test took away, so that everything can be removed.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (!it->is_symlink(ec) && it->is_directory(ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
        host::log::setCapture(false);
        host::log::clearCaptured();
        host::trace::setCapture(false);
        host::trace::clearCaptured();
    }

    fs::path file() const { return host::settingsFileIn(dir); }

    fs::path dir;
};

} // namespace storagetest
