/*
 * Pins down the order in which components receive Awake, OnEnable, Start, Update, OnDisable and
 * OnDestroy, whether their objects come from a scene, a template or a running frame. Recorder
 * components append strings such as "a1.Awake" to a shared Calls list, and comparing the whole
 * list catches missing, extra and misplaced calls alike. HeadlessRunner moves the world on by
 * frames, while activation and destruction take effect at once, without waiting for a step.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/headless/HeadlessRunner.h"

using namespace engine;
using enginetest::Calls;
using enginetest::Recorder;
using enginetest::WithoutUpdates;

TEST(HookOrder, SceneLoadWakesEveryObjectBeforeAnyStartInSceneOrder) {
    World world;
    Calls calls;
    world.RegisterScene(0, [&](World& w) {
        GameObject& a = w.CreateObject("a");
        a.AddComponent<Recorder>(&calls, "a1");
        a.AddComponent<Recorder>(&calls, "a2");
        GameObject& child = w.CreateObject("child", &a.node());
        child.AddComponent<Recorder>(&calls, "child");
        // Made before b but placed under a: scene order is depth first, not creation order.
        w.CreateObject("b").AddComponent<Recorder>(&calls, "b");
        // Fields are set after AddComponent; nothing has woken yet while the scene is built.
        EXPECT_TRUE(calls.empty());
    });
    world.LoadSceneImmediately(0);
    // Each component gets Awake and OnEnable as a pair before the next is woken, so a1 is already
    // enabled when a2.Awake runs.
    EXPECT_EQ(calls, (Calls{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "child.Awake",
                            "child.OnEnable", "b.Awake", "b.OnEnable"}));
    calls.clear();
    HeadlessRunner(world).Step();
    // All four Starts precede the first Update, so b has started before a1 updates.
    EXPECT_EQ(calls, (Calls{"a1.Start", "a2.Start", "child.Start", "b.Start", "a1.Update", "a2.Update",
                            "child.Update", "b.Update"}));
}

TEST(HookOrder, ObjectCreatedMidFrameWakesAtOnceAndStartsNextFrame) {
    World world;
    HeadlessRunner run(world);
    Calls calls;
    GameObject& spawner = world.CreateObject("spawner");
    auto& rec = spawner.AddComponent<Recorder>(&calls, "spawner");
    // The spawner's Start happens in this frame, so it cannot mix into the list compared below.
    run.Step();
    int frame = 0;
    rec.onUpdate = [&] {
        // Only the first of the two steps below makes an object.
        if (++frame != 1) return;
        GameObject& made = world.CreateObject("made");
        made.AddComponent<Recorder>(&calls, "made");
        calls.push_back("after AddComponent");
    };
    calls.clear();
    run.Step(2);
    // The new object joins neither the Starts nor the Updates of the frame that made it; in the
    // second frame its Start precedes even the spawner's Update.
    EXPECT_EQ(calls, (Calls{"spawner.Update", "made.Awake", "made.OnEnable", "after AddComponent",
                            "made.Start", "spawner.Update", "made.Update"}));
}

TEST(HookOrder, InstantiateMidFrameWakesTheWholeCopyAfterItIsComplete) {
    World world;
    HeadlessRunner run(world);
    Calls calls;
    GameObject& tpl = world.CreateTemplate("piece");
    tpl.AddComponent<Recorder>(&calls, "piece");
    world.CreateTemplate("block", &tpl.node()).AddComponent<Recorder>(&calls, "block");
    run.Step();
    EXPECT_TRUE(calls.empty()) << "templates receive no hooks";
    // No step follows: the copy is woken inside Instantiate, parent before child.
    world.Instantiate(tpl);
    EXPECT_EQ(calls, (Calls{"piece.Awake", "piece.OnEnable", "block.Awake", "block.OnEnable"}));
}

TEST(HookOrder, InactiveObjectIsWokenOnlyWhenFirstActivated) {
    World world;
    HeadlessRunner run(world);
    Calls calls;
    world.RegisterScene(0, [&](World& w) {
        GameObject& o = w.CreateObject("late");
        o.AddComponent<Recorder>(&calls, "late");
        // Switched off while the scene is still being built, before anything is woken, so Awake is
        // held back.
        o.SetActive(false);
    });
    world.LoadSceneImmediately(0);
    run.Step(3);
    EXPECT_TRUE(calls.empty());

    world.Find("late"); // inactive objects are not found
    EXPECT_EQ(world.Find("late"), nullptr);
    GameObject* late = nullptr;
    // The root list includes inactive objects, unlike Find.
    for (Node* r : world.roots())
        if (r->gameObject().name == "late") late = &r->gameObject();
    ASSERT_NE(late, nullptr);
    late->SetActive(true);
    EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable"}));
    late->SetActive(false);
    late->SetActive(true);
    run.Step();
    // Switching off and on before the first step repeats OnEnable but not Awake, and Start waits
    // for the step.
    EXPECT_EQ(WithoutUpdates(calls),
              (Calls{"late.Awake", "late.OnEnable", "late.OnDisable", "late.OnEnable", "late.Start"}));
}

TEST(HookOrder, DeactivatingAParentDisablesChildrenAndDisabledComponentsSkipUpdate) {
    World world;
    HeadlessRunner run(world);
    Calls calls;
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent.node());
    auto& c = child.AddComponent<Recorder>(&calls, "child");
    run.Step();
    calls.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    run.Step();
    EXPECT_EQ(calls, (Calls{"child.OnDisable"}));
    parent.SetActive(true);
    c.SetEnabled(false);
    run.Step();
    // The recorder started in the first step, so no second Start appears; disabled again before
    // this step, it gets no Update.
    EXPECT_EQ(calls, (Calls{"child.OnDisable", "child.OnEnable", "child.OnDisable"}));
}

namespace {
// Hides its child when it is itself disabled, as a menu hides its parts.
class HidesChildOnDisable : public ComponentOf<HidesChildOnDisable> {
  public:
    Ref<GameObject> child;
    void OnDisable() override {
        // The reference reads as none once the child is destroyed, so it is tested before use.
        if (child) child->SetActive(false);
    }
};
} // namespace

TEST(HookOrder, AChildDeactivatedByItsParentsOnDisableIsDisabledToo) {
    World world;
    HeadlessRunner run(world);
    Calls calls;
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent.node());
    child.AddComponent<Recorder>(&calls, "child");
    parent.AddComponent<HidesChildOnDisable>().child = child;
    run.Step();
    calls.clear();
    // Two paths switch the child off here, the parent's deactivation and the SetActive call in
    // OnDisable, yet it must be told once.
    parent.SetActive(false);
    EXPECT_EQ(calls, (Calls{"child.OnDisable"}));
    parent.SetActive(true);
    child.SetActive(true);
    EXPECT_EQ(calls, (Calls{"child.OnDisable", "child.OnEnable"}));
}

TEST(HookOrder, DestroyDisablesAndDestroysAtOnceAndRefsReadNone) {
    World world;
    HeadlessRunner run(world);
    Calls calls;
    GameObject& o = world.CreateObject("o");
    GameObject& child = world.CreateObject("child", &o.node());
    auto& rec = child.AddComponent<Recorder>(&calls, "child");
    Ref<GameObject> ref = o;
    Ref<Recorder> recRef = rec;
    Ref<Node> nodeRef = child.node();
    run.Step();
    calls.clear();

    world.Destroy(o);
    // Destroy is given only o; the child goes with it, and its OnDisable precedes its OnDestroy.
    EXPECT_EQ(calls, (Calls{"child.OnDisable", "child.OnDestroy"}));
    // References to the object, its component and its node all read as none before another step is
    // run.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(recRef);
    EXPECT_FALSE(nodeRef);
    EXPECT_EQ(world.Find("o"), nullptr);
    run.Step();
    EXPECT_EQ(calls.size(), 2u) << "a destroyed object receives no more hooks";
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(HookOrder, DestroyedChildLeavesItsParentsChildrenAtOnce) {
    World world;
    GameObject& piece = world.CreateObject("piece");
    GameObject& a = world.CreateObject("a", &piece.node());
    world.CreateObject("b", &piece.node());
    world.Destroy(a);
    ASSERT_EQ(piece.node().childCount(), 1);
    // The remaining child moves down to index 0 with no step in between.
    EXPECT_EQ(piece.node().GetChild(0)->gameObject().name, "b");
}

TEST(HookOrder, StartRunsOnceBeforeTheFirstUpdateEvenAfterReenabling) {
    World world;
    HeadlessRunner run(world);
    Calls calls;
    GameObject& o = world.CreateObject("o");
    auto& rec = o.AddComponent<Recorder>(&calls, "o");
    // Awake and OnEnable have already run in AddComponent; disabling before the first step holds
    // Start back through both frames until the component is enabled again.
    rec.SetEnabled(false);
    run.Step(2);
    rec.SetEnabled(true);
    run.Step();
    o.SetActive(false);
    o.SetActive(true);
    run.Step();
    EXPECT_EQ(calls, (Calls{"o.Awake", "o.OnEnable", "o.OnDisable", "o.OnEnable", "o.Start", "o.Update",
                            "o.OnDisable", "o.OnEnable", "o.Update"}));
}
