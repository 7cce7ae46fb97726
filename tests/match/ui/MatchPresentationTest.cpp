// Who is playing, as the match screen shows it: the versus intro in the opponent's mode only, the
// header's names, the opponent's tray, the bottom bar that steps aside in the opponent's turn (but not
// on a shared device) and the five-of-a-kind celebration's hold on input.
#include "engine/StoreReview.h"
#include "foundation/AppReview.h"
#include "match/ui/MatchScreenWorld.h"
#include "match/ui/UI_VSAnimation.h"

namespace kestro::testing {
namespace {

namespace msa = match_screen_assets;

class MatchPresentation : public MatchScreenTest {
  protected:
    MatchPresentation() {
        ctx.facade.AddSystem(std::make_unique<AppReviewSubsystem>(store));
        started = registry.Get<SimpleEventOrdered>(match_assets::OnGameplayStarted)
                      .Subscribe([this] { ++starts; }, 100);
    }
    bool Showing(const char* state) const { return ui->CurrentState() == &registry.Get<UIState>(state); }
    void PlayerChanged(int player) {
        registry.Get<IntEvent>(match_assets::OnCurrentPlayerChanged).Invoke(player);
        world->Advance(1.0);
    }
    engine::CanvasGroup& BarGroup() {
        return *Get(Screen() + "BottomBar").GetComponent<engine::CanvasGroup>();
    }
    bool BarTakesTaps() {
        return Get(Screen() + "BottomBar").GetComponent<engine::GraphicRaycaster>()->enabled();
    }

    engine::EngineLog log;
    engine::LoggingStoreReview store{log};
    int starts = 0;
    Subscription started;
};

TEST_F(MatchPresentation, OnlyTheOpponentsModePlaysTheIntroThenGameplayStartsAndAReviewIsAsked) {
    struct Case {
        const char* mode;
        bool intro;
    };
    for (Case c : {Case{match_assets::GameModeSolo, false}, Case{match_assets::GameModeLocal, false},
                   Case{match_assets::GameModeTriples, false}, Case{match_assets::GameModeBot, true}}) {
        SCOPED_TRACE(c.mode);
        const int reviews = store.Requests();
        starts = 0;
        Start(c.mode);
        EXPECT_EQ(Showing(msa::VersusState), c.intro);
        EXPECT_EQ(starts, c.intro ? 0 : 1);
        EXPECT_EQ(store.Requests(), reviews + (c.intro ? 0 : 1));
        world->Advance(6.0);
        EXPECT_TRUE(Showing(msa::GameplayState));
        EXPECT_EQ(starts, 1) << "started once, at the intro's end";
        EXPECT_EQ(store.Requests(), reviews + 1);
        registry.Get<UIState>(assets::HomeState).Activate();
        world->Advance(1.0);
    }
}

TEST_F(MatchPresentation, TheHeaderNamesBothPlayersAgainstTheOpponent) {
    Start(match_assets::GameModeBot);
    world->Advance(6.0);
    const std::string header = Screen() + "VersusLayout/TurnHeader/";
    EXPECT_EQ(Get(header + "TurnName_0").GetComponent<engine::Text>()->text(), hub->GetPlayerName(0));
    EXPECT_EQ(Get(header + "TurnName_1").GetComponent<engine::Text>()->text(), hub->GetPlayerName(1));
    EXPECT_FALSE(hub->GetPlayerName(1).empty());
}

// The opponent's tray opens in its turn and the bar steps aside, except on one shared device, where the
// second player needs the bar and plays on the same dice.
TEST_F(MatchPresentation, TheOpponentsTurnOpensItsTrayAndHidesTheBarButNotForTwoOnOneDevice) {
    for (bool shared : {true, false}) {
        SCOPED_TRACE(shared ? "local two-player" : "against the opponent");
        Start(shared ? match_assets::GameModeLocal : match_assets::GameModeBot);
        world->Advance(6.0);
        engine::Node& tray = Get(Screen() + "DiceTray/OpponentTray");
        PlayerChanged(1);
        EXPECT_FLOAT_EQ(tray.rect.sizeDelta.y, shared ? 0.f : 220.f);
        EXPECT_FLOAT_EQ(BarGroup().alpha, shared ? 1.f : 0.f);
        EXPECT_EQ(BarTakesTaps(), shared);
        PlayerChanged(0);
        EXPECT_FLOAT_EQ(BarGroup().alpha, 1.f);
        EXPECT_TRUE(BarTakesTaps());
        registry.Get<UIState>(assets::HomeState).Activate();
        world->Advance(1.0);
    }
}

// Each celebration holds its own unit of the input block for 1 s + 0.35 s + 1 s + 0.25 s.
TEST_F(MatchPresentation, EachCelebrationHoldsInputUntilItsOwnScaleOutEnds) {
    Start(match_assets::GameModeSolo);
    Settle();
    const int base = inputBlocked->Value();
    auto& kestro = registry.Get<SimpleEvent>(match_assets::OnKestro);
    kestro.Invoke();
    world->Advance(0.5);
    kestro.Invoke();
    world->Frames(1);
    EXPECT_EQ(inputBlocked->Value(), base + 2);
    world->Advance(2.6 - 0.5 - 0.05);
    EXPECT_EQ(inputBlocked->Value(), base + 2) << "just before the first ends";
    world->Advance(0.1);
    EXPECT_EQ(inputBlocked->Value(), base + 1);
    world->Advance(0.5);
    EXPECT_EQ(inputBlocked->Value(), base);
}

// The collision's effect plays when badge 0 reaches its hit marker, not before (within the frames the
// intro takes to open).
TEST_F(MatchPresentation, TheHitEffectPlaysWhenTheFirstBadgeArrives) {
    auto& intro = *Get("VersusCanvas/VersusScreen/Content").GetComponent<UI_VSAnimation>();
    const double hit = intro._playerBadgeAnimations[0]->GetHitDelay();
    const double startedAt = loop.Time();
    Start(match_assets::GameModeBot);
    world->Advance(hit - (loop.Time() - startedAt) - 0.03);
    EXPECT_EQ(intro.HitsPlayed(), 0);
    world->Advance(0.1);
    EXPECT_EQ(intro.HitsPlayed(), 1);
}

// A celebration switched off while it plays gives its unit of the input block back at once.
TEST_F(MatchPresentation, ACelebrationSwitchedOffMidwayGivesInputBack) {
    Start(match_assets::GameModeSolo);
    Settle();
    const int base = inputBlocked->Value();
    registry.Get<SimpleEvent>(match_assets::OnKestro).Invoke();
    world->Advance(1.5);
    EXPECT_EQ(inputBlocked->Value(), base + 1);
    Get("KestroCanvas").SetActive(false);
    EXPECT_EQ(inputBlocked->Value(), base);
    Get("KestroCanvas").SetActive(true);
    world->Advance(3.0);
    EXPECT_EQ(inputBlocked->Value(), base) << "nothing given back twice";
}

// The indicator slides to the mirrored place under the other player and ends at full width; back again
// for player 0.
TEST_F(MatchPresentation, TheTurnIndicatorEndsUnderThePlayerWhoseTurnItIs) {
    Start(match_assets::GameModeBot);
    world->Advance(6.0);
    engine::Node& bar = Get(Screen() + "VersusLayout/TurnHeader/TurnBar");
    const engine::Vec2 start = bar.rect.anchoredPosition;
    const float width = bar.rect.sizeDelta.x;
    for (int player : {1, 0, 1}) {
        SCOPED_TRACE(player);
        PlayerChanged(player);
        EXPECT_NEAR(bar.rect.anchoredPosition.x, player == 0 ? start.x : -start.x, 0.01);
        EXPECT_NEAR(bar.rect.anchoredPosition.y, start.y, 0.01);
        EXPECT_NEAR(bar.rect.sizeDelta.x, width, 0.01);
    }
}

// The intro's sound leads the collision by 0.4 s, never before the intro starts.
TEST(VersusSoundDelay, LeadsTheCollisionClampedAtTheStart) {
    const std::pair<float, float> cases[] = {{0.55f, 0.15f}, {0.4f, 0.f}, {0.2f, 0.f}, {0.f, 0.f}};
    for (auto [hit, delay] : cases) EXPECT_FLOAT_EQ(UI_VSAnimation::SoundDelay(hit), delay) << hit;
}

}  // namespace
}  // namespace kestro::testing
