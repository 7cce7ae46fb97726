// The free-dice popup in the running game: a request opens it with its amount and, only for a special
// offer, the ribbon; closing it without watching pays nothing and tells the raiser, once the
// popup has gone, exactly once.
#include <gtest/gtest.h>

#include "e2e/HomeGameTest.h"
#include "economy/EconomyContent.h"
#include "economy/FreeDicePopup.h"
#include "economy/KestroResource.h"
#include "match/ui/UI_FreeDiceButton.h"

namespace kestro {
namespace {

class FreeDicePopupE2ETest : public testing::HomeGameTest {
  protected:
    FreeDicePopupE2ETest() : HomeGameTest("free-dice-popup") {}
};

TEST_F(FreeDicePopupE2ETest, ARequestShowsItsAmountAndRibbonAndAClosedPopupCompletesOnceAfterItHasGone) {
    auto& show = game->Registry().Get<FreeDicePopupEvent>(free_dice_assets::ShowFreeDicePopup);
    auto& dice = game->Registry().Get<KestroResource>(economy_assets::Dice);
    const int before = dice.Value();
    struct Case {
        bool special;
        const char* ribbon;
    };
    for (const Case c : {Case{true, "expect"}, Case{false, "expect-not"}}) {
        SCOPED_TRACE(c.special ? "special" : "plain");
        int completed = 0;
        bool goneAtCompletion = false;
        auto onComplete = [&] {
            ++completed;
            engine::Node* panel = engine::ScriptDriver::FindTarget(game->Scene(), "FreeDicePopup/Content/Panel");
            goneAtCompletion = !panel || !panel->ActiveInHierarchy();
        };
        show.Invoke(FreeDicePopupData{onComplete, "results_free_dice", "results_free_dice", 5, c.special});
        ASSERT_EQ(Play(std::string("wait 0.5s\nexpect FreeDicePopup/Content/Panel\nexpect \"+5\"\n") + c.ribbon +
                       " FreeDicePopup/Content/Panel/SpecialRibbon\ntap FreeDiceClose\n"),
                  0)
            << log.str();
        ASSERT_EQ(Play("wait 0.5s\nexpect-not FreeDicePopup/Content/Panel\n"), 0) << log.str();
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(goneAtCompletion) << "the raiser hears of the close after the popup has gone";
    }
    EXPECT_EQ(dice.Value(), before) << "nothing is paid without a watched ad";
}

}  // namespace
}  // namespace kestro
