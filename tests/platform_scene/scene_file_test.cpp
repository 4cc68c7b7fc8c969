/*
 * Writes small scene and template files, loads or validates them, and checks both the objects that
 * result and the errors that name file, object and field. LoadSceneNow reports a broken file by
 * throwing LoadError, LoadScene followed by a frame reports it in the log, and ValidateAssets
 * returns its findings as strings. The Recorder component supplies the fields to fill in and notes
 * its callbacks in a list shared by the whole process. The build scene list also outlives a single
 * call, so tests that change it set it back to scenes/main.json.
 */
#include "recorder.h"
#include "support/engine_test.h"

#include "platform/runtime/log.h"
#include "platform/scene/load_error.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/validate.h"

using namespace platform;

class SceneFiles : public tidyfold_test::EngineTest {};

// One row of the table below: a scene text that must not load, and where the error has to point.
struct BadFile {
    const char* what;
    std::string text;
    const char* object;  // expected in the message
    // Compared whole, unlike the object: the path from the component or object down to the bad
    // value, with list indices counted from 0, as in "targets[1]" for the 7 in [1, 7].
    const char* field;
};

TEST_F(SceneFiles, BrokenFilesAreRefusedWithFileObjectAndField) {
    // Neighbouring rows differ in where the value goes wrong: 1e400 is too large even for a
    // double, while 1e300 fits a double but neither the float scaleFactor nor the integer layer. A
    // colour given as a list is still reported by field name, so the "x" in second place is
    // "color.g". The 100000 open brackets must end in an error rather than exhaust the stack, and
    // the path reported for them is cut in the middle.
    const BadFile cases[] = {
        {"syntax error", R"({"objects": [ {"id": 1, "name": "A" )", "", ""},
        {"unknown type", R"({"objects": [{"id": 1, "name": "Box", "components": [{"type": "Gizmo9"}]}]})", "'Box' (id 1)",
         "type"},
        {"unknown field", R"({"objects": [{"id": 1, "name": "Box", "components": [{"type": "Recorder", "lable": "x"}]}]})",
         "'Box'", "lable"},
        {"dangling ref", R"({"objects": [{"id": 1, "name": "Box", "components": [{"type": "Recorder", "buddy": 42}]}]})",
         "'Box'", "buddy"},
        {"wrong ref type",
         R"({"objects": [{"id": 1, "name": "Box", "components": [{"type": "Recorder", "buddy": 2}]}, {"id": 2, "name": "Other"}]})",
         "'Box'", "buddy"},
        {"nested field",
         R"({"objects": [{"id": 1, "name": "Box", "components": [{"type": "Recorder", "targets": [1, 7]}]}]})", "'Box'",
         "targets[1]"},
        {"wrong value type",
         R"({"objects": [{"id": 1, "name": "Box", "components": [{"type": "Recorder", "hits": "many"}]}]})", "'Box'",
         "hits"},
        {"bad parent", R"({"objects": [{"id": 1, "name": "Kid", "parent": 9}]})", "'Kid' (id 1)", "parent"},
        {"unknown object field", R"({"objects": [{"id": 1, "name": "Box", "colour": 3}]})", "'Box'", "colour"},
        {"number overflow", R"({"objects": [{"id": 1, "name": "Box", "position": [0, 1e400, 0]}]})", "'Box' (id 1)",
         "position[1]"},
        {"deep nesting", R"({"objects": [{"id": 1, "name": "Box", "scale": )" + std::string(100000, '[') + "}]}",
         "'Box' (id 1)", "scale[0][0][0][0][0]...[0][0][0][0][0][0]"},
        {"own parent", R"({"objects": [{"id": 1, "name": "Box", "parent": 1}]})", "'Box' (id 1)", "parent"},
        {"float beyond range",
         R"({"objects": [{"id": 1, "name": "Box", "components": [{"type": "CanvasScaler", "scaleFactor": 1e300}]}]})",
         "'Box'", "scaleFactor"},
        {"undeclared enum value",
         R"({"objects": [{"id": 1, "name": "Box", "components": [{"type": "Text", "alignment": 999}]}]})", "'Box'",
         "alignment"},
        {"integer beyond range", R"({"objects": [{"id": 1, "name": "Box", "layer": 1e300}]})", "'Box'", "layer"},
        {"missing template of an asset ref",
         R"({"objects": [{"id": 1, "name": "Box", "components": [{"type": "Recorder", "later": [null, "templates/none.json"]}]}]})",
         "'Box'", "later[1]"},
        {"record field by name",
         R"({"objects": [{"id": 1, "name": "Box", "components": [{"type": "Text", "color": {"r": 1, "q": 0}}]}]})", "'Box'",
         "color.q"},
        {"record field by place",
         R"({"objects": [{"id": 1, "name": "Box", "components": [{"type": "Text", "color": [1, "x", 0, 1]}]}]})", "'Box'",
         "color.g"},
        {"listener method",
         R"({"objects": [{"id": 1, "name": "Box", "components": [{"type": "Button", "onClick": [{"target": 1, "method": "Nope"}]}]}]})",
         "'Box'", "onClick[0].method"},
        {"listener argument",
         R"({"objects": [{"id": 1, "name": "Box", "components": [{"type": "Recorder"}, {"type": "Button", "onClick": [{"target": 1, "method": "Hit", "arg": 2}]}]}]})",
         "'Box'", "onClick[0].arg"},
        {"absolute asset path",
         R"({"objects": [{"id": 1, "name": "Box", "components": [{"type": "MeshRenderer", "sharedMaterials": ["/etc/passwd"]}]}]})",
         "'Box'", "sharedMaterials[0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row overwrites the same file, so the load has to read the text anew every time.
        WriteAsset("scenes/bad.json", c.text);
        try {
            SceneManager::LoadSceneNow("scenes/bad.json");
            // Records the failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.file(), "scenes/bad.json");
            // A substring search, so a row can give the name alone or the name with its id.
            EXPECT_NE(e.object().find(c.object), std::string::npos) << e.what();
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_NE(std::string(e.what()).find("scenes/bad.json"), std::string::npos);
        }
        EXPECT_EQ(Scene::Active().objectCount(), 0u) << "nothing half-built is left";
    }
}

TEST_F(SceneFiles, AFailedLoadKeepsTheOldScene) {
    WriteAsset("scenes/main.json", R"({"objects": [{"id": 1, "name": "Keep"}]})");
    WriteAsset("scenes/broken.json", R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Nope"}]}]})");
    SceneManager::SetBuildScenes({"scenes/main.json", "scenes/broken.json"});
    SceneManager::LoadSceneNow(0);
    // Capturing starts after the good scene has loaded, so the single line expected below belongs
    // to the failed load.
    LogCapture log;
    // A load asked for this way does not throw to the caller; the frame that follows must log the
    // error and leave the old scene active.
    SceneManager::LoadScene(1);
    Frame();
    EXPECT_NE(SceneObject::Find("Keep"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("scenes/broken.json"), std::string::npos);
    // Later tests load index 0 without setting a list of their own, so scenes/main.json has to be
    // first again.
    SceneManager::SetBuildScenes({"scenes/main.json"});
}

TEST_F(SceneFiles, APreparedSceneLoadsAsItsFileSaysAndABrokenOneFailsAtTheLoadAlone) {
    WriteAsset("scenes/main.json",
               R"({"objects": [{"id": 1, "name": "Ready", "components": [{"type": "Recorder", "label": "r"}]}]})");
    WriteAsset("scenes/broken.json", R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Nope"}]}]})");
    SceneManager::SetBuildScenes({"scenes/main.json", "scenes/broken.json"});
    LogCapture log;
    EXPECT_TRUE(SceneManager::Prepare(0));
    EXPECT_FALSE(SceneManager::Prepare(1));
    // The list has two entries, so index 2 lies past its end: the answer is false, with no
    // exception and no log line.
    EXPECT_FALSE(SceneManager::Prepare(2));
    EXPECT_TRUE(log.Lines().empty()) << "the load says what is wrong, not the preparation";
    // The list of calls is static and may hold entries from earlier tests; the exact comparison
    // below needs it empty.
    tidyfold_test::Calls().clear();
    SceneManager::LoadSceneNow(0);
    ASSERT_NE(SceneObject::Find("Ready"), nullptr);
    // The label alone follows "Awake" because this Recorder has no buddy.
    EXPECT_EQ(tidyfold_test::Calls(), (std::vector<std::string>{"Awake r", "OnEnable r"})) << "awoken by the load only";
    try {
        // The failed preparation does not use up the error: loading the same scene still throws
        // with its file and field.
        SceneManager::LoadSceneNow(1);
        ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file(), "scenes/broken.json");
        EXPECT_EQ(e.field(), "type");
    }
    SceneManager::SetBuildScenes({"scenes/main.json"});
}

TEST_F(SceneFiles, PoseActivityTagsAndEventsAreRead) {
    WriteAsset("scenes/main.json", R"({"objects": [
        {"id": 1, "name": "Cam", "tag": "MainCamera", "position": [0, 5, -8], "rotation": [90, 0, 0], "scale": [2, 2, 2]},
        {"id": 2, "name": "Off", "active": false, "components": [{"type": "Recorder", "enabled": false, "label": "off"}]}]})");
    SceneManager::LoadSceneNow(0);
    auto* cam = SceneObject::Find("Cam");
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->tag, "MainCamera");
    Vec3 f = cam->transform().forward();
    EXPECT_NEAR(f.y, -1.0f, 1e-5f);  // pitched down by 90 degrees
    // Find passes over inactive objects, so this one is reached by its place in the scene, which
    // follows the order in the file.
    EXPECT_EQ(SceneObject::Find("Off"), nullptr);
    auto& off = *Scene::Active().objects()[1];
    EXPECT_FALSE(off.GetComponent<tidyfold_test::Recorder>()->enabled());
}

TEST_F(SceneFiles, ValidatorReportsEachBrokenFile) {
    WriteAsset("scenes/main.json", R"({"objects": [{"id": 1, "name": "Fine"}]})");
    WriteAsset("templates/bad.json",
               R"({"objects": [{"id": 1, "name": "T", "components": [{"type": "Recorder", "buddy": 5}]}]})");
    int checked = 0;
    auto errors = ValidateAssets(&checked);
    // One scene and one template: the count takes in sound files as well as broken ones, and holds
    // only while the asset folder contains nothing else.
    EXPECT_EQ(checked, 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("templates/bad.json: object 'T' (id 1) component Recorder, field 'buddy'"), std::string::npos)
        << errors[0];
}

// An AssetRef's template is only looked for when the scene loads, loaded when first asked for and
// then kept; the validator loads it at once and reports what the scene's load let pass.
TEST_F(SceneFiles, AnAssetRefLoadsItsTemplateWhenFirstAskedFor) {
    WriteAsset("templates/a.json",
               R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Recorder", "label": "a"}]}]})");
    WriteAsset("templates/plain.json", R"({"objects": [{"id": 1, "name": "Plain"}]})");
    WriteAsset("scenes/main.json", R"({"objects": [{"id": 1, "name": "Holder", "components": [
        {"type": "Recorder", "later": ["templates/a.json", "templates/plain.json", null]}]}]})");
    SceneManager::LoadSceneNow(0);
    EXPECT_EQ(Scene::Templates().objectCount(), 0u) << "no template loaded with the scene";
    // A reference into the live component, valid only while the Holder's scene stays loaded.
    const auto& later = SceneObject::Find("Holder")->GetComponent<tidyfold_test::Recorder>()->later;
    ASSERT_EQ(later.size(), 3u);
    EXPECT_EQ(later[0].path(), "templates/a.json");

    tidyfold_test::Recorder* a = later[0].Load();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->label, "a");
    EXPECT_EQ(later[0].Load(), a) << "loaded once";
    // Two calls of Load have added one object, and it lives in the templates' scene, apart from
    // the active one.
    EXPECT_EQ(Scene::Templates().objectCount(), 1u);
    // A null in the file keeps its place in the list as an empty reference, which tests false and
    // loads as nullptr instead of throwing.
    EXPECT_FALSE(later[2]);
    EXPECT_EQ(later[2].Load(), nullptr);
    try {
        // The file exists, so the scene's load accepted the path; that its object has no Recorder
        // only shows once the template is loaded.
        later[1].Load();
        ADD_FAILURE() << "a template without a Recorder loaded as one";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file(), "templates/plain.json");
        EXPECT_NE(std::string(e.what()).find("'Plain' is not a Recorder"), std::string::npos) << e.what();
    }

    auto errors = ValidateAssets();
    ASSERT_EQ(errors.size(), 1u);
    // The validator blames the field that holds the reference, whereas the LoadError above names
    // the template's own file. The entries at 0 and 2 add no errors.
    EXPECT_NE(errors[0].find("scenes/main.json: object 'Holder' (id 1) component Recorder, field 'later[1]'"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("'Plain' is not a Recorder"), std::string::npos) << errors[0];
}
