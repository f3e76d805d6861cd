// Inputs that once crashed, aborted or hung a reader, kept under tests/fuzz/regressions/<target>/
// and replayed through the same entries as the fuzz targets.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "tests/fuzz/fuzz_entries.h"

namespace {

namespace fs = std::filesystem;

// The name serves twice: it picks the folder under regressions and becomes the suffix of the
// generated test's name. It must therefore be unique in the list and hold only letters, digits and
// underscores.
struct Target {
    const char* name;
    void (*entry)(const uint8_t*, size_t);
};

class FuzzRegression : public testing::TestWithParam<Target> {};

TEST_P(FuzzRegression, EveryKeptInputIsReadWithoutACrash) {
    const fs::path dir =
        fs::path(ROTORFIRE_CONTENT_DIR).parent_path() / "tests" / "fuzz" / "regressions" / GetParam().name;
    // The iterator throws when the folder is missing, so a new target needs its folder before it
    // is listed. A folder that exists but is empty is caught by the assertion, since a loop over
    // nothing would pass.
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(dir))
        inputs.push_back(entry.path());
    ASSERT_FALSE(inputs.empty()) << "no kept inputs in " << dir;
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        std::ifstream in(input, std::ios::binary);
        // Binary mode and raw stream iterators keep each byte, zeros and line ends included.
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        GetParam().entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression,
                         testing::Values(Target{"content", fuzz::content}, Target{"settings", fuzz::settings},
                                         Target{"input_script", fuzz::inputScript},
                                         Target{"input_map", fuzz::inputMap}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
