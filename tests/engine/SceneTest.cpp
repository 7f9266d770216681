/*
 * Checks how a World builds, replaces, copies and searches its objects. A scene is a function
 * registered under a number; loading it runs that function, and a load asked for with LoadScene
 * waits for the end of a frame. Templates live outside the scenes and are copied with Instantiate,
 * which has to turn references within the template into references within the copy. Ref fields
 * serve as probes throughout, since they read as none once their target is destroyed. The last
 * test covers positions and turns in the node tree.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/headless/HeadlessRunner.h"

using namespace engine;
using enginetest::Calls;
using enginetest::Recorder;

namespace {
// A component with references, as the scene data gives them.
class Holder : public ComponentOf<Holder> {
public:
    Ref<Node> pivot;
    Ref<GameObject> outside;
    // References inside a container, so copying a template has to reach the elements of a vector
    // as well as plain fields.
    std::vector<Ref<Holder>> partners;
    int value = 0;
};
} // namespace

TEST(SceneLoad, HappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    World world;
    HeadlessRunner run(world);
    Calls calls;
    // Registering builds nothing; the function runs at each load of scene 0.
    world.RegisterScene(0, [&](World& w) {
        w.CreateObject("first").AddComponent<Recorder>(&calls, "first");
        GameObject& keeper = w.CreateObject("keeper");
        keeper.AddComponent<Recorder>(&calls, "keeper");
        w.DontDestroyOnLoad(keeper);
    });
    world.RegisterScene(1, [&](World& w) { w.CreateObject("second").AddComponent<Recorder>(&calls, "second"); });
    world.LoadSceneImmediately(0);
    // Gets the first scene's start-up hooks over with, so they are not in the list after the
    // clear.
    run.Step();
    Ref<GameObject> first = world.Find("first");
    ASSERT_TRUE(first);

    calls.clear();
    // The note is written after the request but in the same Update. It comes first in the list
    // below, which shows that LoadScene records the wish and leaves the running object alive until
    // the frame is done.
    world.Find("first")->GetComponent<Recorder>()->onUpdate = [&] {
        world.LoadScene(1);
        calls.push_back("asked");
    };
    run.Step();
    // The old object is torn down before the new one is built. The new one has no Start yet, and
    // the keeper is not in the list at all: it is neither disabled nor enabled again by the load.
    EXPECT_EQ(enginetest::WithoutUpdates(calls),
              (Calls{"asked", "first.OnDisable", "first.OnDestroy", "second.Awake", "second.OnEnable"}));
    EXPECT_FALSE(first) << "references into the old scene read none";
    EXPECT_NE(world.Find("keeper"), nullptr);
    EXPECT_NE(world.Find("second"), nullptr);
    EXPECT_EQ(world.activeScene(), 1);
    EXPECT_EQ(world.objectCount(), 2u);
    EXPECT_EQ(world.sceneObjectCount(), 1u) << "the keeper belongs to no scene";
}

// Loading the scene that is already active is a full rebuild: the 99 written below goes with the
// old object, and the function sets 7 on a new one.
TEST(SceneLoad, ReloadingASceneBuildsFreshObjects) {
    World world;
    HeadlessRunner run(world);
    world.RegisterScene(2, [](World& w) { w.CreateObject("game").AddComponent<Holder>().value = 7; });
    world.LoadSceneImmediately(2);
    Ref<Holder> old = world.Find("game")->GetComponent<Holder>();
    old->value = 99;
    world.LoadScene(2);
    run.Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(world.Find("game")->GetComponent<Holder>()->value, 7);
}

TEST(Templates, KeepFieldsAcrossLoadsAndCopiesPointIntoThemselves) {
    World world;
    HeadlessRunner run(world);
    GameObject& tpl = world.CreateTemplate("T");
    // Creation order fixes the child index: pivot is child 0 and block is child 1, in the template
    // and in its copies.
    GameObject& pivot = world.CreateTemplate("pivot", &tpl.node());
    GameObject& block = world.CreateTemplate("block", &tpl.node());
    block.tag = "Block";
    block.node().localPosition = {1, 0, 0};
    auto& h = tpl.AddComponent<Holder>();
    auto& blockHolder = block.AddComponent<Holder>();
    h.pivot = pivot.node();
    // Points at a component on a child of the template, where pivot points at a node, so both
    // kinds of reference are tried.
    h.partners = {blockHolder};
    world.RegisterScene(0, [](World& w) { w.CreateObject("outside thing"); });
    world.LoadSceneImmediately(0);
    h.outside = world.Find("outside thing");
    h.value = 5;
    // A reload destroys the objects of the scene, which the templates have to survive.
    world.LoadScene(0);
    run.Step();
    EXPECT_EQ(h.value, 5) << "templates keep their fields across loads";
    EXPECT_FALSE(world.Find("T")) << "templates are outside every scene";

    GameObject& holder = world.CreateObject("holder");
    holder.node().localPosition = {3, 4, 0};
    GameObject& copy = world.Instantiate(tpl, &holder.node());
    auto* ch = copy.GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->value, 5);
    EXPECT_EQ(ch->pivot.get(), copy.node().GetChild(0)) << "a reference inside the template points into the copy";
    EXPECT_EQ(ch->partners[0].get(), copy.node().GetChild(1)->gameObject().GetComponent<Holder>());
    EXPECT_EQ(ch->outside.get(), h.outside.get()) << "a reference outside the template is kept";
    EXPECT_EQ(copy.node().GetChild(1)->gameObject().tag, "Block");
    // The holder is at (3, 4, 0), the copy sits at its origin and the block is one unit to the
    // right, which gives (4, 4, 0).
    EXPECT_EQ(copy.node().GetChild(1)->position(), (Vector3{4, 4, 0}));
    EXPECT_EQ(h.pivot.get(), &pivot.node()) << "the template itself is untouched";
}

// Both objects have the same tag and component, so the inactive b would turn up in each search if
// activity were ignored. The last check shows that a search in children begins with the object
// itself.
TEST(Find, ByNameTagAndTypeOnlyAmongActiveObjects) {
    World world;
    GameObject& a = world.CreateObject("a");
    a.tag = "Ads";
    a.AddComponent<Holder>();
    GameObject& b = world.CreateObject("b");
    b.tag = "Ads";
    b.AddComponent<Holder>();
    b.SetActive(false);
    EXPECT_EQ(world.FindGameObjectsWithTag("Ads"), (std::vector<GameObject*>{&a}));
    EXPECT_EQ(world.FindObjectsOfType<Holder>().size(), 1u);
    EXPECT_EQ(world.FindObjectOfType<Holder>(), a.GetComponent<Holder>());
    EXPECT_EQ(a.GetComponentInChildren<Holder>(), a.GetComponent<Holder>());
}

TEST(Node, WorldTransformsThroughParentsAndRotateAround) {
    World world;
    GameObject& parent = world.CreateObject("parent");
    parent.node().localPosition = {5, 5, 0};
    GameObject& child = world.CreateObject("child", &parent.node());
    child.node().localPosition = {1, 0, 0};
    EXPECT_EQ(child.node().position(), (Vector3{6, 5, 0}));

    // A quarter turn about the parent's centre moves the child to the top.
    parent.node().RotateAround({5, 5, 0}, {0, 0, 1}, 90);
    // The child's offset from the centre turns from (1, 0) to (0, 1), so it ends at (5, 6): a
    // positive angle about +z is anticlockwise.
    const Vector3 p = child.node().position();
    EXPECT_NEAR(p.x, 5, 1e-5);
    EXPECT_NEAR(p.y, 6, 1e-5);

    // Four quarter turns about a cell corner come back to whole cells.
    GameObject& piece = world.CreateObject("piece");
    GameObject& block = world.CreateObject("block", &piece.node());
    block.node().localPosition = {4, 12, 0};
    for (int i = 0; i < 4; ++i) {
        // The block starts at an offset of (-0.5, -0.5) from the corner and goes clockwise through
        // the cells (4, 13), (5, 13) and (5, 12) back to (4, 12). The node turned is the parent at
        // the origin, so it must move as well as turn to carry the block along.
        piece.node().RotateAround({4.5f, 12.5f, 0}, {0, 0, -1}, 90);
        const Vector3 b = block.node().position();
        EXPECT_NEAR(b.x, std::round(b.x), 1e-4);
        EXPECT_NEAR(b.y, std::round(b.y), 1e-4);
    }
    EXPECT_NEAR(block.node().position().x, 4, 1e-4);
    EXPECT_NEAR(block.node().position().y, 12, 1e-4);

    // Moving between holders keeps the world position.
    child.node().SetParent(nullptr);
    // The parent has been turned, so keeping the child at (5, 6) means working out a new local
    // position; the old (1, 0) would put it elsewhere.
    EXPECT_NEAR(child.node().position().y, 6, 1e-5);
    EXPECT_EQ(child.node().parent(), nullptr);
}
