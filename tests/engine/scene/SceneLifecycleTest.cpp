/*
 * Follows nodes and components from creation to destruction: the order of hooks, deferred
 * destruction, tweens that outlive their node, cloning, hooks that throw, and reparenting.
 * Recorder components append "node:hook" lines to the fixture's calls list, and the tests compare
 * that list as a whole, so an extra or misplaced hook fails as surely as a missing one. Tests
 * clear the list where setup hooks would get in the way.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/TweenHelpers.h"

namespace kestro::engine::testing {
namespace {

struct Recorder : ClonedComponent<Recorder> {
    // While null, hooks go unrecorded. It is set only after AddComponent returns, so a test that
    // wants to see Awake must add the component to an inactive node.
    std::vector<std::string>* log = nullptr;
    Node* other = nullptr;  // remapped on instantiate
    void Say(const char* what) {
        if (log) log->push_back(GetNode().name + ":" + what);
    }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
    void RemapReferences(const NodeMap& map) override { other = map.Map(other); }
};

TEST_F(SceneTest, HooksRunInOrderAndFollowActivity) {
    Node& a = canvas.AddChild("A");
    a.SetActive(false);
    auto& r = a.AddComponent<Recorder>();
    r.log = &calls;
    EXPECT_TRUE(calls.empty()) << "an inactive node's component is not awoken";
    a.SetActive(true);
    loop.Frames(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}));
    calls.clear();
    canvas.SetActive(false);  // the parent hides it
    loop.Frames(1);
    // The node's own active flag is still on; being hidden by its parent is enough to disable it
    // and to keep Update from running in this frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"A:OnDisable"}));
    calls.clear();
    canvas.SetActive(true);
    r.SetEnabled(false);
    loop.Frames(1);
    // Awake and Start do not come a second time, and since the component is disabled before the
    // frame runs, there is no Update either.
    EXPECT_EQ(calls, (std::vector<std::string>{"A:OnEnable", "A:OnDisable"}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Node& a = canvas.AddChild("A");
    Node& child = a.AddChild("Child");
    child.AddComponent<Recorder>().log = &calls;
    // Goes empty when the node is freed, which a raw pointer or the child reference could not
    // show.
    NodeRef ref(&child);
    int clicks = 0;
    auto& button = ButtonBox(canvas, "Kill", 0, 0, 100, 100, &clicks);
    bool stillThere = false;
    conns.push_back(button.onClick.Add([&] {
        scene.Destroy(a);
        stillThere = ref.Get() != nullptr && child.GetComponent<Recorder>() != nullptr;
    }));
    loop.Frames(1);
    calls.clear();
    Tap(50, 50);
    EXPECT_TRUE(stillThere) << "a destroyed node stays usable until the frame ends";
    // The mark reaches the whole subtree at once, though only the parent was passed to Destroy.
    // This is the last point where child may be used: the next frame frees it.
    EXPECT_TRUE(child.IsDestroyed());
    loop.Frames(1);
    EXPECT_FALSE(ref) << "gone after the frame";
    // A frame ran in between, yet no Update is recorded for the destroyed node.
    EXPECT_EQ(calls, (std::vector<std::string>{"Child:OnDisable", "Child:OnDestroy"}));
    EXPECT_EQ(canvas.Find("A"), nullptr);
}

TEST_F(SceneTest, TweenOnDestroyedNodeDiesWithoutTouchingIt) {
    Node& n = canvas.AddChild("Moving");
    auto pos = TweenAnchorPos(scene.Tweens(), n, {100, 0}, 1.0f);
    bool completed = false, killed = false;
    pos->OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    auto seq = scene.Tweens().CreateSequence();
    // A second tween on the same node, this one inside a sequence, so that both ways of running
    // are covered.
    seq->Append(TweenScale(scene.Tweens(), n, 2.0f, 0.5f));
    loop.Frames(3);
    scene.Destroy(n);
    loop.Frames(1);  // freed at the end of this frame
    loop.Frames(2);  // the tweens notice (ASan would flag a write into the freed node)
    EXPECT_FALSE(pos->IsActive());
    // Losing the target counts as a kill, not as a completion: only the kill callback fires.
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    pos->Complete();  // control calls on a dead tween are harmless
    seq->Complete();
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0u);
}

TEST_F(SceneTest, InstantiateCopiesSubtreeAndRemapsReferences) {
    Node& tmpl = canvas.AddChild("Row");
    Node& label = tmpl.AddChild("Label");
    label.AddComponent<Text>().SetText("hello");
    auto& rec = tmpl.AddComponent<Recorder>();
    rec.other = &label;
    tmpl.rect.sizeDelta = {300, 80};
    rec.log = &calls;
    // The copy takes over the log pointer and writes to the same list, so whatever setup recorded
    // has to go first.
    calls.clear();
    Node& copy = scene.Instantiate(tmpl);
    EXPECT_EQ(copy.rect.sizeDelta, (Vec2{300, 80}));
    auto* r2 = copy.GetComponent<Recorder>();
    ASSERT_NE(r2, nullptr);
    EXPECT_EQ(r2->other, copy.Find("Label")) << "inner references point into the copy";
    ASSERT_NE(copy.Find("Label")->GetComponent<Text>(), nullptr);
    EXPECT_EQ(copy.Find("Label")->GetComponent<Text>()->text(), "hello");
    // Both hooks run inside Instantiate, as no frame has passed; Start is still to come. The copy
    // keeps the name Row.
    EXPECT_EQ(calls, (std::vector<std::string>{"Row:Awake", "Row:OnEnable"}));
}

TEST_F(SceneTest, HookExceptionsAreLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    struct Counter : Component {
        int n = 0;
        void Update() override { ++n; }
    };
    canvas.AddChild("T").AddComponent<Thrower>();
    auto& c = canvas.AddChild("C").AddComponent<Counter>();
    loop.Frames(2);
    // One update per frame: the exception from T stopped neither the rest of its frame nor the
    // next one.
    EXPECT_EQ(c.n, 2);
    EXPECT_TRUE(lines.Contains("boom", EngineLogLevel::Error));
}

TEST_F(SceneTest, SetParentRefusesCycles) {
    Node& a = canvas.AddChild("A");
    Node& b = a.AddChild("B");
    // B lies below A, so the move would make A its own ancestor. It is refused with false, and the
    // tree stays as it was.
    EXPECT_FALSE(a.SetParent(b));
    EXPECT_TRUE(b.SetParent(canvas, 0));
    EXPECT_EQ(&canvas.Child(0), &b);
    EXPECT_EQ(b.Path(), "Canvas/B");
    // The lookup accepts a leading slash, although Path returns none.
    EXPECT_EQ(scene.FindByPath("/Canvas/A"), &a);
}

}  // namespace
}  // namespace kestro::engine::testing
