/*
 * Builds JSON snapshots of a small test scene and checks their contents, then writes JSON values
 * to a stream and to files. The fixture gives each test a fresh scene and dumper; a test changes
 * the world first and calls Build afterwards, because a snapshot shows the world as it stands at
 * that call. The writing tests use no scene, as Write works on any JSON value handed to it.
 */
#include "app/StateDump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestScene.h"
#include "engine/UIImage.h"

namespace {

using namespace lampfall;
using apptest::TestScene;

struct StateDump_ : testing::Test {
    TestScene scene;
    StateDump dump;

    // Builds a new snapshot on every call, so a test can compare the list before and after a
    // change.
    Json Objects() { return dump.Build(scene.world).at("objects"); }
};

Json PointerObject(const char* name, double x, double y) {
    return Json::object({{"name", name}, {"x", x}, {"y", y}});
}

TEST_F(StateDump_, ObjectsAreTheActivePointerTakersWithTheirScreenCentresInSceneOrder) {
    // Not listed: the camera and the canvas, the image inside the button (its presses reach the
    // button), the image that takes no presses, the inactive button, the object with no collider.
    const Json expected = Json::array({PointerObject("play", 540, 360), PointerObject("panel", 540, 1560),
                                       PointerObject("lamp", 732, 1152)});
    EXPECT_EQ(Objects(), expected) << DumpJson(Objects());
}

TEST_F(StateDump_, ObjectsFollowActivationMovesAndDisabledColliders) {
    scene.world.Find("panel")->SetActive(false);
    scene.CanvasChild("hidden").SetActive(true);
    engine::GameObject& lamp = *scene.world.Find("lamp");
    // One unit is 192 pixels here and the middle of the screen is (540, 960), so x = -1 gives 540
    // - 192 = 348 and y = 0 stays at 960.
    lamp.node().localPosition = {-1, 0, 0};
    EXPECT_EQ(Objects(), Json::array({PointerObject("play", 540, 360), PointerObject("hidden", 540, 960),
                                      PointerObject("lamp", 540 - 192, 960)}))
        << DumpJson(Objects());

    lamp.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Objects(), Json::array({PointerObject("play", 540, 360), PointerObject("hidden", 540, 960)}))
        << DumpJson(Objects());
}

TEST_F(StateDump_, AButtonIsListedWhenOnlyAChildTakesThePress) {
    engine::GameObject& play = *scene.world.Find("play");
    // The button's own image no longer takes presses, but its child's does, and the entry keeps
    // the button's name. Once the child is off too, `panel`, next in scene order, moves up to
    // index 0.
    play.GetComponent<engine::UIImage>()->raycastTarget = false;
    EXPECT_EQ(Objects().at(0).at("name"), "play") << "the icon inside still takes presses for it";
    scene.world.Find("playIcon")->GetComponent<engine::UIImage>()->raycastTarget = false;
    EXPECT_EQ(Objects().at(0).at("name"), "panel") << "nothing left of the button can be pressed";
}

TEST_F(StateDump_, ClocksFrameAndSceneAfterSomeFrames) {
    // Scale slows only the game clock: three frames of 1/60 s give a realtime of 0.05 and a time
    // of 0.025. The value 0.5 is exact in binary, so timeScale can be compared without a
    // tolerance.
    scene.world.time().timeScale = 0.5f;
    scene.run.Step(3);
    const Json state = dump.Build(scene.world);
    EXPECT_EQ(state.at("frame"), 3);
    EXPECT_DOUBLE_EQ(state.at("realtime").get<double>(), 3.0 / 60);
    EXPECT_DOUBLE_EQ(state.at("time").get<double>(), 1.5 / 60);
    EXPECT_EQ(state.at("timeScale"), 0.5);
    EXPECT_EQ(state.at("scene"), apptest::kTestSceneIndex);
}

TEST_F(StateDump_, MembersComeInTheDocumentedOrderAndAbsentSectionsAreAbsent) {
    std::vector<std::string> keys;
    const Json state = dump.Build(scene.world);
    for (const auto& [key, value] : state.items())
        keys.push_back(key);
    // The comparison relies on Json keeping its members in the order they were added. No section
    // writer is registered here, so nothing may follow `objects`.
    EXPECT_EQ(keys, (std::vector<std::string>{"frame", "time", "realtime", "timeScale", "scene", "prefs",
                                              "objects"}));
}

TEST_F(StateDump_, PrefsHoldTheKnownKeysTheStoreHoldsAsTheirType) {
    engine::Preferences& store = scene.world.prefs();
    store.SetInt("Lamps", 7);
    store.SetInt("Money", 0); // held, though it equals the absent value
    store.SetFloat("timeSpent", 0.1f);
    store.SetString("Sound", "Off");
    store.SetString("ButtonPos", "");
    store.SetString("highScore", "lots"); // the game reads an int there: absent to it
    store.SetInt("notAKeyOfOurs", 3);

    const Json prefs = dump.Build(scene.world).at("prefs");
    // The order is that of the key table, not of the calls: Money comes first though Lamps was set
    // before it. The float must print as 0.1; widened to a double it would read
    // 0.10000000149011612.
    EXPECT_EQ(DumpJson(prefs), R"({"Money":0,"Lamps":7,"timeSpent":0.1,"Sound":"Off","ButtonPos":""})");
}

TEST_F(StateDump_, PrefsTakeTheKeyTableTheyAreGiven) {
    scene.world.prefs().SetFloat("volume", 0.75f);
    scene.world.prefs().SetInt("Lamps", 7);
    // The given table replaces the built-in one, so Lamps is left out although the store holds it.
    const DumpedKey keys[] = {{"volume", DumpedKey::Float}};
    const StateDump own(keys);
    EXPECT_EQ(DumpJson(own.Build(scene.world).at("prefs")), R"({"volume":0.75})");
}

TEST_F(StateDump_, SectionWritersAddTheirPartsInOrderAfterTheBuiltInFields) {
    dump.AddSection([](Json& state) { state["game"] = Json::object({{"score", 120}}); });
    dump.AddSection([](Json& state) { state["preview"] = nullptr; });
    const Json state = dump.Build(scene.world);
    EXPECT_EQ(state.at("game").at("score"), 120);
    // Seven built-in members and two sections make nine, so the sections sit at indexes 7 and 8. A
    // section whose value is null still counts as a member.
    ASSERT_EQ(state.size(), 9u);
    EXPECT_EQ(std::next(state.begin(), 7).key(), "game");
    EXPECT_EQ(std::next(state.begin(), 8).key(), "preview");
    EXPECT_TRUE(state.at("preview").is_null());
}

TEST(StateDumpWrite, StandardOutputGetsOneFlushedLine) {
    std::ostringstream out;
    std::string error;
    ASSERT_TRUE(StateDump::Write(Json::object({{"a", 1}, {"b", "x\ny"}}), "-", out, error));
    // The line break inside the value is escaped, so the one real line break is the end of the
    // dump.
    EXPECT_EQ(out.str(), "{\"a\":1,\"b\":\"x\\ny\"}\n");
}

// A dump recorded from a run (prefs of every type added): read back and written again, it must come
// out byte for byte as it was, so that what reads the dump sees the same text from build to build.
TEST(StateDumpWrite, ARecordedStateIsWrittenBackByteForByte) {
    // Read in binary, since text mode may translate line endings on some platforms and spoil the
    // comparison of bytes.
    std::ifstream in(std::filesystem::path(LAMPFALL_SOURCE_DIR) / "tests/app/data/state.json",
                     std::ios::binary);
    std::stringstream recorded;
    recorded << in.rdbuf();
    // A file that could not be opened also ends up here as empty text.
    ASSERT_FALSE(recorded.str().empty());
    const auto state = ParseJson(recorded.str());
    ASSERT_TRUE(state.has_value());
    std::ostringstream out;
    std::string error;
    ASSERT_TRUE(StateDump::Write(*state, "-", out, error));
    EXPECT_EQ(out.str(), recorded.str());
}

TEST(StateDumpWrite, AFileGetsTheStateAndAnUnwritableOneTheReason) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "lampfall_state_dump.json";
    std::ostringstream out;
    std::string error;
    ASSERT_TRUE(StateDump::Write(Json::object({{"frame", 3}}), file.string(), out, error)) << error;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "{\"frame\":3}\n");
    // With a file name given, nothing may go to the stream that stands in for standard output.
    EXPECT_EQ(out.str(), "");
    std::filesystem::remove(file);

    // The parent folder does not exist and Write must not create it, so opening the file fails and
    // the system's reason ends the message.
    const std::string missing =
        (std::filesystem::path(testing::TempDir()) / "no such folder" / "x.json").string();
    EXPECT_FALSE(StateDump::Write(Json::object(), missing, out, error));
    EXPECT_EQ(error, "cannot write " + missing + ": No such file or directory");
}

} // namespace
