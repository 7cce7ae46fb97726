// Components declare their references; one pass over a subtree names every required one left empty.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/Reference.h"

namespace kestro::engine::testing {
namespace {

class Follower : public ClonedComponent<Follower> {
  public:
    // The string is the name that the report prints. Each of these members registers as a slot
    // with the component being constructed, whether or not it is filled.
    Required<Node> _target{"_target"};
    Optional<Image> _badge{"_badge"};
    // Called on the copy: it swaps the copied pointer, which still names a node of the source, for
    // the matching node in the new subtree.
    void RemapReferences(const NodeMap& map) override { _target = map.Map(_target); }
};

// A reference made in passing while the owner is constructed belongs to no one.
class WithLocal : public Component {
  public:
    // Members are constructed before this body runs, so _kept already has its slot when scratch
    // comes and goes. Only _kept may remain in the list.
    WithLocal() {
        Required<Node> scratch{"scratch"};
        (void)scratch;
    }
    Optional<Node> _kept{"_kept"};
};

std::vector<std::string> Unwired(const Node& root) {
    std::vector<std::string> out;
    CollectUnwiredReferences(root, out);
    return out;
}

class ReferenceTest : public SceneTest {};

TEST_F(ReferenceTest, AnEmptyRequiredReferenceIsNamedWithItsComponentNodeAndBuilder) {
    Node& panel = canvas.AddChild("Panel");
    Node& hidden = panel.AddChild("Hidden");
    hidden.SetActive(false);  // inactive nodes are checked too
    {
        // Open only while the component is added. The report is made after the scope has closed,
        // so the component has to remember its origin itself.
        ContentScope scope("/somewhere/src/shell/HomeScreen.cpp");
        hidden.AddComponent<Follower>();
    }
    std::vector<std::string> lines = Unwired(scene.Root());
    // One line and not two: _badge is empty as well, but optional.
    ASSERT_EQ(lines.size(), 1u);
    // The type name is printed in full with its namespaces, so moving or renaming Follower changes
    // this text.
    EXPECT_EQ(lines[0],
              "component kestro::engine::testing::(anonymous namespace)::Follower on node Canvas/Panel/Hidden: "
              "required field _target is not wired (built in src/shell/HomeScreen.cpp)");
}

TEST_F(ReferenceTest, WiredRequiredAndEmptyOptionalReferencesPass) {
    auto& follower = canvas.AddChild("A").AddComponent<Follower>();
    follower._target = &canvas;
    canvas.AddChild("B").AddComponent<WithLocal>();
    EXPECT_EQ(Unwired(scene.Root()), std::vector<std::string>{});
    // The empty _badge counts too; slots are declared references, not filled ones.
    EXPECT_EQ(follower.Wiring().Slots().size(), 2u);
    EXPECT_EQ(follower.Wiring().Origin(), "");  // built outside any content file
    EXPECT_EQ(canvas.Find("B")->GetComponent<WithLocal>()->Wiring().Slots().size(), 1u);
}

TEST_F(ReferenceTest, ACloneChecksItsOwnCopiesOfTheReferences) {
    Node& original = canvas.AddChild("Row");
    Node& target = original.AddChild("Target");
    auto& follower = original.AddComponent<Follower>();
    follower._target = &target;
    Node& copy = scene.Instantiate(original);
    auto* cloned = copy.GetComponent<Follower>();
    ASSERT_NE(cloned, nullptr);
    ASSERT_EQ(cloned->Wiring().Slots().size(), 2u);
    // Points at the copy's own Target, not at the one under the source row.
    EXPECT_EQ(cloned->_target.get(), copy.Find("Target"));
    // Emptying the copy's reference is seen on the copy alone.
    cloned->_target = nullptr;
    std::vector<std::string> lines = Unwired(scene.Root());
    ASSERT_EQ(lines.size(), 1u);
    // Both rows have the path Canvas/Row, so this text alone does not tell which is meant. The
    // single line, together with the source's reference still being set, shows that it is the
    // copy.
    EXPECT_NE(lines[0].find("on node Canvas/Row: required field _target"), std::string::npos) << lines[0];
    EXPECT_TRUE(follower._target.IsSet());
}

TEST(ShortSourcePath, KeepsThePathFromTheSourceFolderOn) {
    // What precedes the src folder is cut. A path that already starts there, or has no such
    // folder, stays as it is.
    EXPECT_EQ(ShortSourcePath("/work/tree/src/dice/DiceContent.cpp"), "src/dice/DiceContent.cpp");
    EXPECT_EQ(ShortSourcePath("src/dice/DiceContent.cpp"), "src/dice/DiceContent.cpp");
    EXPECT_EQ(ShortSourcePath("tests/Fixture.cpp"), "tests/Fixture.cpp");
}

}  // namespace
}  // namespace kestro::engine::testing
