// --check-content over a small content folder of its own: every reader's faults, each once.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/app/check_content.h"
#include "host/scene/content_file.h"

namespace {

namespace fs = std::filesystem;

// Points the process-wide content root at a temporary folder for the length of one test, then puts
// the earlier root back.
class CheckContent : public testing::Test {
protected:
    CheckContent() {
        // The process id keeps test processes running at the same time apart. Tests within one
        // process share the path, hence the removal before use.
        root = fs::temp_directory_path() / ("rotorfire-check-" + std::to_string(::getpid()));
        fs::remove_all(root);
        previous = host::contentRoot();
        host::setContentRoot(root);
    }
    ~CheckContent() override {
        host::setContentRoot(previous);
        fs::remove_all(root);
    }
    void write(const std::string& relative, const std::string& text) {
        // An ofstream does not make missing folders; without this the write would fail silently
        // and the test would check a folder lacking the file.
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    // The printed lines and the exit status.
    std::pair<std::string, int> run() {
        testing::internal::CaptureStdout();
        int status = host::checkContentCommand();
        return {testing::internal::GetCapturedStdout(), status};
    }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        // Resumes one character after each match, so overlapping matches count too: "aa" is found
        // twice in "aaa".
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
    fs::path root, previous;
};

// Three faults are planted: an unknown component type, a number as an axis type and a physics file
// cut off after its brace. Both games name the shared scene, so reporting it per game would give
// 4.
TEST_F(CheckContent, ReadsTheInputMapAndPhysicsAndListsAFaultOfASharedSceneOnce) {
    write("games/one.json", R"({"title": "One", "scenes": ["shared"]})");
    write("games/two.json", R"({"title": "Two", "scenes": ["shared"]})");
    write("scenes/shared.json", R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})");
    write("input/input_map.json", R"({"axes": [{"name": "Fire", "type": 5}]})");
    write("physics.json", "{");
    auto [out, status] = run();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(count(out, "\"Nope\" is not one"), 1) << out;
    EXPECT_EQ(count(out, "content/input/input_map.json: /axes/0/type"), 1) << out;
    EXPECT_EQ(count(out, "content/physics.json"), 1) << out;
    EXPECT_THAT(out, testing::HasSubstr(", 3 faults"));
}

TEST_F(CheckContent, CleanContentIsStatusZero) {
    write("games/one.json", R"({"title": "One", "scenes": ["s"]})");
    write("scenes/s.json", R"({"objects": [{"name": "a"}]})");
    // No physics.json is written here, and the count of 0 shows that its absence is no fault.
    write("input/input_map.json", R"({"axes": [{"name": "Fire", "positive": "Space"}]})");
    auto [out, status] = run();
    EXPECT_EQ(status, 0) << out;
    EXPECT_THAT(out, testing::HasSubstr(", 0 faults"));
}

} // namespace
