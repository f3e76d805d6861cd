/*
 * Loads faulty scene files and checks that the diagnostics name the file, the JSON path and what
 * was expected. A table covers single faults; the separate tests cover several faults in one file,
 * the nesting and size limits, a missing file and a template that contains itself. Each test
 * writes its files into the fixture's temporary content root, loads them into the fixture's world
 * and then reads the collected errors.
 */
#include "tests/host/scene/scene_fixture.h"

namespace scenetest {
namespace {

struct BadContent {
    const char* name;
    const char* scene;    // the text of scenes/bad.json
    const char* path;     // JSON path the fault names
    const char* expected; // part of the message
};

// ContentRoot already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ContentErrors : public ContentRoot, public ::testing::WithParamInterface<BadContent> {};

TEST_P(ContentErrors, NameTheFileThePathAndWhatWasExpected) {
    write("scenes/bad.json", GetParam().scene);
    // The return value is left unchecked because a fault inside an object need not stop the rest
    // of the scene from loading; the verdict comes from the diagnostics.
    host::loadSceneFile(world, host::sceneFilePath("bad"), diag);
    ASSERT_FALSE(diag.ok()) << "no fault reported";
    const host::ContentError* found = nullptr;
    // Other faults may be present as well; the case needs one whose file and path both match
    // exactly. A path such as /objects/0/components/0/helth counts from zero and ends in the
    // misspelt key itself.
    for (const auto& e : diag.errors())
        if (e.file == "content/scenes/bad.json" && e.path == GetParam().path) found = &e;
    ASSERT_NE(found, nullptr) << "first fault: " << diag.errors().front().describe();
    EXPECT_THAT(found->message, ::testing::HasSubstr(GetParam().expected));
    EXPECT_THAT(found->describe(), ::testing::StartsWith("content/scenes/bad.json"));
}

// The case name becomes part of the gtest name, so it may hold only letters, digits and
// underscores, and it must be unique within the table.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentErrors,
    ::testing::Values(
        BadContent{"not_json", R"({"objects": [)", "", "valid JSON"},
        BadContent{"not_a_scene", R"([1, 2])", "", "a scene"},
        BadContent{"unknown_type", R"({"objects": [{"name": "a", "components": [{"type": "Soldjer"}]}]})",
                   "/objects/0/components/0/type", "\"Soldjer\" is not one"},
        BadContent{"unknown_field",
                   R"({"objects": [{"name": "a", "components": [{"type": "Soldier", "helth": 3}]}]})",
                   "/objects/0/components/0/helth", "a field of Soldier"},
        BadContent{"wrong_field_kind",
                   R"({"objects": [{"name": "a", "components": [{"type": "Soldier", "health": "lots"}]}]})",
                   "/objects/0/components/0/health", "expected a whole number"},
        BadContent{"bad_enum",
                   R"({"objects": [{"name": "a", "components": [{"type": "Soldier", "mode": "Fly"}]}]})",
                   "/objects/0/components/0/mode", "one of Walk, Run, Crawl"},
        BadContent{"short_vector",
                   R"({"objects": [{"name": "a", "components": [{"type": "Soldier", "aim": [1]}]}]})",
                   "/objects/0/components/0/aim", "expected"},
        BadContent{
            "dangling_reference",
            R"({"objects": [{"name": "a", "components": [{"type": "Soldier", "target": "Nowhere/Else"}]}]})",
            "/objects/0/components/0/target", "a path to an object of this file"},
        BadContent{
            "reference_to_missing_component",
            R"({"objects": [{"name": "a", "components": [{"type": "Soldier", "buddy": "b"}]}, {"name": "b"}]})",
            "/objects/0/components/0/buddy", "component"},
        BadContent{"missing_template", R"({"objects": [{"template": "ghost"}]})", "/objects/0/template",
                   "\"ghost\""},
        BadContent{"unknown_object_key", R"({"objects": [{"name": "a", "colour": 3}]})", "/objects/0/colour",
                   "'colour' is not one"},
        BadContent{"bad_layer", R"({"objects": [{"name": "a", "layer": 40}]})", "/objects/0/layer", "0-31"},
        BadContent{"transform_as_component",
                   R"({"objects": [{"name": "a", "components": [{"type": "Transform"}]}]})",
                   "/objects/0/components/0/type", "other than Transform"}),
    [](const auto& info) { return std::string(info.param.name); });

// The three faults are "helth" and the text given for "speed" in object a, and the unknown type in
// b. Object c is sound and comes last, so finding it shows that loading went on past both bad
// objects.
TEST_F(ContentRoot, EveryFaultOfAFileIsReportedAndTheRestStillLoads) {
    write("scenes/bad.json", R"({"objects": [
      {"name": "a", "components": [{"type": "Soldier", "helth": 1, "speed": "fast"}]},
      {"name": "b", "components": [{"type": "Nope"}]},
      {"name": "c", "components": [{"type": "Soldier", "health": 7}]}]})");
    host::loadSceneFile(world, host::sceneFilePath("bad"), diag);
    EXPECT_EQ(diag.errors().size(), 3u);
    ASSERT_TRUE(host::GameObject::Find("c"));
    // 7 differs from the default health of 100, so the value must have come from the file.
    EXPECT_EQ(host::GameObject::Find("c")->GetComponent<Soldier>()->health, 7);
}

// The brackets are balanced and the text is valid JSON, so depth is the only thing to refuse: 100
// arrays inside the outer object make 101 levels.
TEST_F(ContentRoot, NestingDeeperThanTheLimitIsRefused) {
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += "[";
    for (int i = 0; i < 100; ++i)
        deep += "]";
    write("scenes/deep.json", R"({"objects": )" + deep + "}");
    EXPECT_FALSE(host::loadSceneFile(world, host::sceneFilePath("deep"), diag));
    ASSERT_FALSE(diag.ok());
    EXPECT_THAT(diag.errors()[0].message, ::testing::HasSubstr("levels"));
}

TEST_F(ContentRoot, FileLargerThanTheLimitIsRefusedUnread) {
    // The title alone is 9 * 1048576 = 9437184 bytes. The file is otherwise a valid empty scene,
    // so its size is the only ground for refusal; raising the limit past that means enlarging this
    // text.
    write("scenes/huge.json", R"({"objects": [], "title": ")" + std::string(9u << 20, 'x') + "\"}");
    EXPECT_FALSE(host::loadSceneFile(world, host::sceneFilePath("huge"), diag));
    ASSERT_FALSE(diag.ok());
    EXPECT_THAT(diag.errors()[0].message, ::testing::HasSubstr("MiB"));
}

TEST_F(ContentRoot, MissingSceneFileIsReported) {
    EXPECT_FALSE(host::loadSceneFile(world, host::sceneFilePath("nowhere"), diag));
    ASSERT_FALSE(diag.ok());
    // The fault names the file relative to the content root, under "content/", and not by its
    // place in the temporary folder.
    EXPECT_EQ(diag.errors()[0].file, "content/scenes/nowhere.json");
}

// Coming back from the load at all is half of this check, since following the template into itself
// would never end. Only the presence of a fault is asserted here, not its wording or place.
TEST_F(ContentRoot, TemplateThatContainsItselfIsReportedNotRecursed) {
    write("templates/loop.json", R"({"name": "Loop", "children": [{"template": "loop"}]})");
    write("scenes/s.json", R"({"objects": [{"template": "loop"}]})");
    host::loadSceneFile(world, host::sceneFilePath("s"), diag);
    EXPECT_FALSE(diag.ok());
}

} // namespace
} // namespace scenetest
