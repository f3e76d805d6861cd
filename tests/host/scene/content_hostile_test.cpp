// Content files with values no reader expects: each is one fault naming the file, the JSON path
// and what was expected, and nothing aborts.
#include "host/scene/project.h"
#include "host/scene/scene_list.h"
#include "tests/host/scene/scene_fixture.h"

namespace scenetest {
namespace {

// Picks which loader gets the text of a case. Each loader has one fixed file name in load(), and
// the file a case expects in its fault has to agree with it.
enum class Reader { Scene, Template, GameList, Project };

struct HostileFile {
    const char* name;
    Reader reader;
    const char* text;
    const char* file;     // as the fault names it
    const char* path;     // JSON path of the fault
    const char* expected; // part of its message
};

class HostileContent : public ContentRoot, public testing::WithParamInterface<HostileFile> {
protected:
    void load(const HostileFile& c) {
        // Written for every case, though only the override case uses it: there the template must
        // exist, so that the number given as "object" is the single fault.
        write("templates/soldier.json", R"({"name": "Soldier", "components": [{"type": "Soldier"}]})");
        switch (c.reader) {
        case Reader::Scene:
            write("scenes/s.json", c.text);
            host::loadSceneFile(world, host::sceneFilePath("s"), diag);
            break;
        case Reader::Template:
            write("templates/t.json", c.text);
            // Takes the bare template name; the fault is still expected to name
            // content/templates/t.json.
            host::loadTemplateFile(world, "t", diag);
            break;
        case Reader::GameList:
            write("games/g.json", c.text);
            host::loadSceneList("g", diag);
            break;
        case Reader::Project:
            write("project.json", c.text);
            // Project is reached through static calls and not through the fixture, so it is reset
            // straight after loading to keep this file's settings from reaching later tests.
            host::Project::load(diag);
            host::Project::reset();
            break;
        }
    }
};

TEST_P(HostileContent, IsOneFaultNamingFilePathAndWhatWasExpected) {
    const HostileFile& c = GetParam();
    // The faults are wanted here, so logging is turned off before the load; they are still
    // collected in errors().
    diag.setLogging(false);
    load(c);
    // Exactly one fault is allowed, so a bad value must not set off follow-up errors. The failure
    // text can index the second error because a count other than one is either zero, caught by
    // ok(), or at least two.
    ASSERT_EQ(diag.errors().size(), 1u) << (diag.ok() ? "no fault" : diag.errors()[1].describe());
    const auto& e = diag.errors()[0];
    EXPECT_EQ(e.file, c.file);
    EXPECT_EQ(e.path, c.path);
    EXPECT_THAT(e.message, testing::HasSubstr(c.expected));
}

// Where a number is refused decides the path. 1e400 exceeds a double, so the text fails as JSON
// and the path is empty; 1e39 fits a double but not a float, so the fault names the field, or the
// element, as in /objects/0/position/1. The layer 4294967304 is 2^32 + 8: cut to 32 bits it would
// become 8 and pass as a valid layer, so the range has to be checked before the number is
// narrowed.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileContent,
    testing::Values(
        HostileFile{"scene_number_beyond_double", Reader::Scene,
                    R"({"objects": [{"name": "a", "position": [1e400, 0, 0]}]})", "content/scenes/s.json", "",
                    "valid JSON"},
        HostileFile{"template_number_beyond_double", Reader::Template, R"({"name": "t", "scale": -1e400})",
                    "content/templates/t.json", "", "valid JSON"},
        HostileFile{"game_list_number_beyond_double", Reader::GameList, R"({"scenes": ["a"], "x": 1e400})",
                    "content/games/g.json", "", "valid JSON"},
        HostileFile{"project_number_beyond_double", Reader::Project, R"({"tags": [], "n": 1e999})",
                    "content/project.json", "", "valid JSON"},
        HostileFile{"game_title_is_a_number", Reader::GameList, R"({"title": 5, "scenes": ["a"]})",
                    "content/games/g.json", "/title", "title as a text"},
        HostileFile{
            "override_object_is_a_number", Reader::Scene,
            R"({"objects": [{"template": "soldier", "overrides": [{"object": 5, "type": "Soldier", "fields": {}}]}]})",
            "content/scenes/s.json", "/objects/0/overrides/0/object", "a path to an object"},
        // Numbers beyond the field's type: converting them would be undefined, not merely wrong.
        HostileFile{"float_field_beyond_float", Reader::Scene,
                    R"({"objects": [{"name": "a", "components": [{"type": "Soldier", "speed": 1e39}]}]})",
                    "content/scenes/s.json", "/objects/0/components/0/speed", "within the range of float"},
        HostileFile{
            "int_field_beyond_int", Reader::Scene,
            R"({"objects": [{"name": "a", "components": [{"type": "Soldier", "health": 10000000000}]}]})",
            "content/scenes/s.json", "/objects/0/components/0/health", "whole number within range"},
        HostileFile{"position_beyond_float", Reader::Scene,
                    R"({"objects": [{"name": "a", "position": [0, -1e39, 0]}]})", "content/scenes/s.json",
                    "/objects/0/position/1", "within the range of float"},
        HostileFile{"scale_beyond_float", Reader::Template, R"({"name": "t", "scale": 1e300})",
                    "content/templates/t.json", "/scale", "within the range of float"},
        HostileFile{"layer_beyond_int", Reader::Scene, R"({"objects": [{"name": "a", "layer": 4294967304}]})",
                    "content/scenes/s.json", "/objects/0/layer", "0-31"},
        HostileFile{"two_number_scale", Reader::Scene, R"({"objects": [{"name": "a", "scale": [2, 3]}]})",
                    "content/scenes/s.json", "/objects/0/scale", "[x, y, z] or one number"}),
    [](const auto& info) { return std::string(info.param.name); });

// The template's only child is the template itself, and the file does exist, so a message about a
// missing template would mislead. The wording is checked to keep the two faults apart.
TEST_F(ContentRoot, ATemplateCycleIsReportedAsACycleNotAsAMissingTemplate) {
    diag.setLogging(false);
    write("templates/loop.json", R"({"name": "Loop", "children": [{"template": "loop"}]})");
    write("scenes/s.json", R"({"objects": [{"template": "loop"}]})");
    host::loadSceneFile(world, host::sceneFilePath("s"), diag);
    ASSERT_EQ(diag.errors().size(), 1u);
    // The fault belongs to the template file, at the child that leads back to it, and not to the
    // scene that merely uses the template. With one error allowed in total, the scene must not
    // report the cycle a second time.
    EXPECT_EQ(diag.errors()[0].file, "content/templates/loop.json");
    EXPECT_EQ(diag.errors()[0].path, "/children/0/template");
    EXPECT_THAT(diag.errors()[0].message, testing::HasSubstr("does not contain itself"));
}

} // namespace
} // namespace scenetest
