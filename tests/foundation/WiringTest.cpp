// The start-up wiring pass over assets, and requests that no one answers.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Conditions.h"
#include "foundation/Events.h"
#include "foundation/Variables.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

// Each reference is given its own field name as text, because the wiring report names the field.
// Two are required and one is optional, which lets the tests tell the two kinds apart.
class CoinsLabelAsset : public Asset {
public:
    Required<IntVariable> _coins{"_coins"};
    Required<SimpleEvent> _onChanged{"_onChanged"};
    Optional<BoolVariable> _muted{"_muted"};
};

// The macros open and close a class whose commands are static members of its own type. That type
// is incomplete inside the class, so the commands are only declared there and are defined below
// it.
KESTRO_COMMAND_GROUP(WiringTestCommands)
static const WiringTestCommands OpenShop;
static const WiringTestCommands TrackSomething;
KESTRO_END_COMMAND_GROUP
const WiringTestCommands WiringTestCommands::OpenShop("OpenShop");
const WiringTestCommands WiringTestCommands::TrackSomething("TrackSomething");

class WiringTest : public GameTest {
protected:
    // Counts warnings that contain the text, where Logged would only tell whether there is one;
    // the tests need to see exactly one.
    int Warnings(const std::string& needle) const {
        return int(std::count_if(world->logs.begin(), world->logs.end(), [&](const LogData& l) {
            return l.severity == LogSeverity::Warning && l.GetMessage().find(needle) != std::string::npos;
        }));
    }
};

TEST_F(WiringTest, EveryEmptyRequiredReferenceIsNamedWithItsAssetFieldAndContentFile) {
    {
        // The scope marks assets created while it lives with this content file, and the braces end
        // it before OtherLabel is created. The report shortens the path so that it starts at src.
        engine::ContentScope scope("/build/tree/src/shell/ShellContent.cpp");
        auto& label = registry.Create<CoinsLabelAsset>("CoinsLabel");
        label._onChanged = &registry.Create<SimpleEvent>("OnCoinsChanged");
    }
    registry.Create<CoinsLabelAsset>("OtherLabel");  // outside any content file
    // The report goes by asset in order of creation, then by field in order of declaration. The
    // empty _muted is absent because it is optional.
    EXPECT_EQ(registry.UnwiredReferences(),
              (std::vector<std::string>{
                  "asset CoinsLabel: required field _coins is not wired (created in src/shell/ShellContent.cpp)",
                  "asset OtherLabel: required field _coins is not wired (created in no content file)",
                  "asset OtherLabel: required field _onChanged is not wired (created in no content file)",
              }));
}

TEST_F(WiringTest, WiredRequiredAndEmptyOptionalReferencesPass) {
    auto& label = registry.Create<CoinsLabelAsset>("CoinsLabel");
    label._coins = &registry.Create<IntVariable>("Coins");
    label._onChanged = &registry.Create<SimpleEvent>("OnCoinsChanged");
    EXPECT_EQ(registry.UnwiredReferences(), std::vector<std::string>{});
    // The optional reference has a slot as well, although the report passes over it when it is
    // empty.
    EXPECT_EQ(label.Wiring().Slots().size(), 3u);
    // The reference behaves as the pointer it holds.
    label._coins->SetValue(4);
    EXPECT_EQ((*label._coins).Value(), 4);
    IntVariable* raw = label._coins;
    EXPECT_EQ(raw, &registry.Get<IntVariable>("Coins"));
    EXPECT_FALSE(label._muted);
}

TEST_F(WiringTest, ARequestRaisedWithNoListenerWarnsOnceNamingIt) {
    auto& open = registry.Create<SimpleEvent>("Event_OpenShop");
    // Only events marked this way are expected to have a listener; the plain event below stays
    // silent when nobody hears it.
    open.MarkAsRequest();
    auto& plain = registry.Create<SimpleEvent>("Event_SomethingHappened");
    auto& ordered = registry.Create<SimpleEventOrdered>("Event_StartFlow");
    ordered.MarkAsRequest();
    open.Invoke();
    open.Invoke();
    plain.Invoke();
    ordered.Invoke();
    // The two calls give one warning. The space after the name keeps the text from matching a
    // longer event name.
    EXPECT_EQ(Warnings("unanswered request: Event_OpenShop "), 1);
    EXPECT_EQ(Warnings("unanswered request: Event_StartFlow "), 1);
    EXPECT_EQ(Warnings("Event_SomethingHappened"), 0);

    auto& answered = registry.Create<IntEvent>("Event_Grant");
    answered.MarkAsRequest();
    int granted = 0;
    auto sub = answered.Subscribe([&](int n) { granted += n; });
    // With a listener present the request counts as answered: the value arrives and no warning is
    // logged.
    answered.Invoke(3);
    EXPECT_EQ(granted, 3);
    EXPECT_EQ(Warnings("Event_Grant"), 0);
}

TEST_F(WiringTest, ARequestCommandWithNoReceiverWarnsOnceNamingIt) {
    ctx.facade.MarkAsRequest(WiringTestCommands::OpenShop);
    ctx.facade.Execute(WiringTestCommands::OpenShop);
    // Without a receiver the caller gets the default it passed in. This is the second unanswered
    // run of the command, and it adds no second warning.
    EXPECT_FALSE(ctx.facade.ExecuteWithDefault<bool>(WiringTestCommands::OpenShop, false));
    ctx.facade.Execute(WiringTestCommands::TrackSomething);  // not a request: nothing to say
    EXPECT_EQ(Warnings("unanswered request: OpenShop "), 1);
    EXPECT_EQ(Warnings("TrackSomething"), 0);
}

TEST_F(WiringTest, AFailSoftGuardLogsOnceWithItsFunctionAndAsset) {
    auto& one = registry.Create<ReactiveCondition_SimpleIntVariableComparison>("Condition_One");
    auto& two = registry.Create<ReactiveCondition_SimpleIntVariableComparison>("Condition_Two");
    // Neither variable is wired, so the condition counts as not met instead of failing. The
    // warning carries the function, the asset and the text of the check that stopped it.
    EXPECT_FALSE(one.IsValid());
    EXPECT_FALSE(one.IsValid());
    EXPECT_FALSE(two.IsValid());
    EXPECT_EQ(Warnings("IsValid: asset Condition_One skipped its work (!_variableFirst || !_variableSecond)"), 1);
    EXPECT_EQ(Warnings("IsValid: asset Condition_Two"), 1);  // once per owner, not once per run
}

}  // namespace
}  // namespace kestro
