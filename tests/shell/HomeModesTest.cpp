// The home screen's game-mode side over the shell's and the match's real content: every mode button
// starts its mode, a mode with a saved match offers the continue popup instead, the popup continues or
// starts afresh, and the remote layout text picks the buttons' arrangement.
#include <gtest/gtest.h>

#include <array>

#include "dice/DiceBehavior.h"
#include "dice/DiceContent.h"
#include "dice/DiceRollSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Selectable.h"
#include "foundation/Analytics.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameData.h"
#include "foundation/Localization.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/Systems.h"
#include "foundation/UIContent.h"
#include "match/GameModeBase.h"
#include "match/GameModeOnline.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"
#include "match/SaveSystem.h"
#include "match/ui/OnlineSearchContent.h"
#include "shell/HomeModeContent.h"
#include "shell/ShellContent.h"
#include "shell/StartUpSceneLoader.h"
#include "shell/UI_ConfigurableLocalizedText.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

// Both prefixes end in a slash because the tests build a full path by joining strings: kModes +
// "DefaultLayout/" + "ModeBot" gives
// "MainCanvas/HomeScreen/Content/GameModes/DefaultLayout/ModeBot".
constexpr const char* kModes = "MainCanvas/HomeScreen/Content/GameModes/";
constexpr const char* kPopup = "ContinuePopupCanvas/ContinuePopup/Content/";

// SetUp builds and wires the content but leaves the screen unopened; a test calls Boot to reach
// home and then acts through Press and Roll. The started list, filled by an event handler, is how
// the tests see which mode was started.
class HomeModesTest : public GameTest {
  protected:
    // The order matters: assets are created, wired to each other, enabled, and only then
    // initialised. The pointers the tests use are fetched at the end, once everything exists.
    void SetUp() override {
        ctx.facade.AddSystem(std::make_unique<AnalyticsSubsystem>(analytics));
        registry.Create<SimpleEvent>(assets::MainInit);
        systemsReady = &registry.Create<SimpleEvent>(assets::MainInitHandled);
        registry.Create<QuelloryAutoInitializer>(assets::AutoInitializer);
        registry.Create<QuelloryGameData>(assets::PlayerData);
        registry.Create<ProcessesVariable>(assets::Processes);
        auto& texts = registry.Create<LanguageDataMap>("LanguageDataMap").languages["English"].texts;
        texts["gamemode_solo"] = "Solo";
        texts["play_online"] = "Play Online";
        texts["play_anywhere"] = "Play Anywhere";
        language = &registry.Create<StringVariable>(assets::CurrentLanguage);
        // Set before EnableAll and before the localization is initialised, so the first texts are
        // already looked up in English.
        language->_defaultValue = "English";
        loc = &registry.Create<LocalizationSystem>(assets::Localization);
        loc->CurrentLanguage = language;
        CreateDiceContent(registry);
        CreateMatchContent(registry);
        CreateUIContent(registry);
        CreateShellContent(registry, scenes);
        // The online button's label goes through this key: "play_online" finds "Play Online" in
        // the table above. It is set before enabling, so the label starts with it; the last test
        // switches the key afterwards.
        registry.Get<StringVariable_Configurable>(home_assets::OnlineButtonKey)._defaultValue = "play_online";
        // The online-looking mode's screens come with the match screen; plain states stand in for them.
        auto& online = registry.Get<GameModeOnline>(match_assets::GameModeOnline);
        auto& uiSystem = registry.Get<UISystem>(assets::UISystem);
        auto& search = registry.Create<UIState>(online_search_assets::SearchPlayersState);
        search._system = &uiSystem;
        auto& versus = registry.Create<UIState>("UIState_Versus");
        versus._system = &uiSystem;
        online._searchPlayersState = &search;
        online._vsState = &versus;
        online._homeState = &registry.Get<UIState>(assets::HomeState);
        online._noInternetEvent = &registry.Create<StringActionEvent>("Event_OnNoInternet");
        // Nothing may be enabled before the online mode's states and event are wired above. The UI
        // system is initialised next, then the localization, and one frame lets their first
        // updates run.
        registry.EnableAll();
        registry.Get<UISystem>(assets::UISystem).Initialize();
        loc->Initialize();
        world->Frames(1);

        hub = &registry.Get<GameplayHandler>(match_assets::GameplayHandler);
        save = &registry.Get<SaveSystem>(match_assets::SaveSystem);
        rolls = &registry.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
        bot = &registry.Get<GameModeBase>(match_assets::GameModeBot);
        solo = &registry.Get<GameModeBase>(match_assets::GameModeSolo);
        ui = &registry.Get<UISystem>(assets::UISystem);
        subs += registry.Get<GameModeBaseEvent>(match_assets::OnGameModeStartGame)
                    .Subscribe([this](GameModeBase* const& mode) { started.push_back(mode); });
        // The tests play as someone who has finished the tutorial, and Boot then checks that home
        // is the state the start-up arrives at.
        registry.Get<BoolVariable>(assets::TutorialCompleted).SetValue(true);
    }
    // Walks through the start-up: the splash scene loads, the systems-ready event is raised by
    // hand, and the waits before and after it let the loading and the opening of home run. Tests
    // that make extra states or change nothing else may do so before this call.
    void Boot() {
        scenes.LoadScene(StartUpSceneLoader::kSplashScene);
        world->Advance(0.6);
        systemsReady->Invoke();
        world->Advance(0.8);
        ASSERT_EQ(Focus(), assets::HomeState);
    }
    // Gives the current state's name, or "none" when there is no state, so a test can compare it
    // without a null check.
    std::string Focus() const { return ui->CurrentState() ? ui->CurrentState()->name : "none"; }
    engine::Node* Node(const std::string& path) const { return scene.FindByPath(path); }
    // True means only that an active, interactable button took the tap, not that a mode started.
    // False covers a missing node, a node without a button, and a hidden or disabled button, which
    // is why callers wrap it in ASSERT_TRUE.
    bool Press(const std::string& path) {
        engine::Node* n = Node(path);
        auto* b = n ? n->GetComponent<engine::Button>() : nullptr;
        if (!b || !b->IsActiveAndEnabled() || !b->IsInteractable()) return false;
        b->Press();
        return true;
    }
    // One roll with fixed faces in the match that runs: the save writes it.
    void Roll(std::array<int, 5> faces) { rolls->Roll(std::span<const int>(faces), false); }

    // The scene must be declared before the loader, which is constructed from it; members are
    // initialised in the order they are declared.
    engine::Scene scene{loop};
    StartUpSceneLoader scenes{scene};
    // These pointers are null until SetUp fills them, and they refer to objects held by the
    // registry, so nothing here deletes them.
    SimpleEvent* systemsReady = nullptr;
    StringVariable* language = nullptr;
    LocalizationSystem* loc = nullptr;
    GameplayHandler* hub = nullptr;
    SaveSystem* save = nullptr;
    DiceRollSystem* rolls = nullptr;
    GameModeBase *bot = nullptr, *solo = nullptr;
    UISystem* ui = nullptr;
    std::vector<GameModeBase*> started;
    // Declared after the started list, so it is destroyed first and the handler's subscription
    // goes before the vector the handler writes to.
    SubscriptionBag subs;
};

TEST_F(HomeModesTest, EveryModeButtonStartsItsOwnMode) {
    Boot();
    struct Case {
        const char* button;
        const char* mode;
    };
    for (Case c :
         {Case{"ModeBot", match_assets::GameModeBot}, Case{"ModeOnline", match_assets::GameModeOnline},
          Case{"ModeLocal", match_assets::GameModeLocal}, Case{"ModeSolo", match_assets::GameModeSolo},
          Case{"ModeTriples", match_assets::GameModeTriples}}) {
        SCOPED_TRACE(c.button);
        // Cleared in each round, so a size of 1 below counts this press alone and not the modes
        // started earlier.
        started.clear();
        ASSERT_TRUE(Press(std::string(kModes) + "DefaultLayout/" + c.button));
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0], &registry.Get<GameModeBase>(c.mode));
        EXPECT_EQ(hub->gameMode(), started[0]);
        // The online-looking mode opens its opponent search; the other buttons are pressed from home.
        if (Focus() == online_search_assets::SearchPlayersState) {
            // The next button has to be pressed from home, since a tap made while another state is
            // current starts nothing, as the next test shows. The short wait lets the change of
            // screen finish.
            ui->ChangeState(&registry.Get<UIState>(assets::HomeState));
            world->Advance(0.3);
        }
    }
    EXPECT_EQ(Focus(), assets::HomeState);  // no popup: nothing was saved
}

TEST_F(HomeModesTest, ATapWhileTheHomeScreenClosesStartsNothing) {
    // A bare state is enough here: all it has to do is take the place of home as the current
    // state.
    auto& elsewhere = registry.Create<UIState>("Elsewhere");
    elsewhere._system = ui;
    Boot();
    ASSERT_TRUE(Press(std::string(kModes) + "DefaultLayout/ModeBot"));
    elsewhere.Activate();  // the match screen opens
    started.clear();
    // Press succeeds because the button is still active and interactable. The empty list after it
    // therefore shows that the tap was refused behind the button, not by the button.
    ASSERT_TRUE(Press(std::string(kModes) + "DefaultLayout/ModeSolo"));  // still on screen, fading out
    EXPECT_TRUE(started.empty());
    ui->ChangeState(&registry.Get<UIState>(assets::HomeState));
    world->Advance(0.3);
    // The same button works again once home is current, so the refusal lasts only while another
    // state has the focus.
    ASSERT_TRUE(Press(std::string(kModes) + "DefaultLayout/ModeSolo"));
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(HomeModesTest, ASavedModeOffersTheContinuePopupAndContinuingRestoresIt) {
    Boot();
    // No solo save exists yet, so this press starts the mode directly; the roll that follows then
    // writes the save that the second press finds.
    ASSERT_TRUE(Press(std::string(kModes) + "DefaultLayout/ModeSolo"));
    Roll({6, 6, 6, 2, 1});
    ASSERT_TRUE(save->IsGamemodeSaved(solo));
    started.clear();

    ASSERT_TRUE(Press(std::string(kModes) + "DefaultLayout/ModeSolo"));
    EXPECT_TRUE(started.empty());  // only the popup, never the start
    EXPECT_EQ(Focus(), home_assets::ContinuePopupState);
    // The language table holds "Solo", and the popup shows it in capitals.
    EXPECT_EQ(Node(std::string(kPopup) + "Title")->GetComponent<engine::Text>()->text(), "SOLO");
    world->Advance(0.4);

    ASSERT_TRUE(Press(std::string(kPopup) + "ContinueButton"));
    // The button still accepts the tap, so the check for a single start below is what proves the
    // second one is ignored.
    ASSERT_TRUE(Press(std::string(kPopup) + "ContinueButton"));  // a second tap while it fades out
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], solo);
    // Continuing only begins the restore. The flag stays set until the gameplay-started event has
    // been raised and handled, and up to then the dice are blank.
    EXPECT_TRUE(save->LoadingInProgress);
    EXPECT_EQ(rolls->Dices[0]->DiceValue, 0);  // the new set-up blanked the dice
    // Raised by hand, because no match screen runs in this test. The restore finishes within the
    // two frames that follow, and the dice show 6, 6, 6, 2, 1 again.
    registry.Get<SimpleEventOrdered>(match_assets::OnGameplayStarted).Invoke();
    world->Frames(2);
    EXPECT_FALSE(save->LoadingInProgress);
    std::array<int, 5> faces{};
    for (int i = 0; i < 5; ++i) faces[size_t(i)] = rolls->Dices[size_t(i)]->DiceValue;
    EXPECT_EQ(faces, (std::array<int, 5>{6, 6, 6, 2, 1}));
}

TEST_F(HomeModesTest, ANewGameDeletesOnlyTheChosenModesSave) {
    Boot();
    // Gives both modes a save. The solo press still starts at once although the bot mode is saved
    // by then, because only a mode's own save brings up the popup.
    for (const char* button : {"ModeBot", "ModeSolo"}) {
        ASSERT_TRUE(Press(std::string(kModes) + "DefaultLayout/" + button));
        Roll({2, 3, 4, 5, 6});
    }
    ASSERT_TRUE(save->IsGamemodeSaved(bot));
    ASSERT_TRUE(save->IsGamemodeSaved(solo));
    started.clear();
    ASSERT_TRUE(Press(std::string(kModes) + "DefaultLayout/ModeSolo"));
    world->Advance(0.4);
    ASSERT_TRUE(Press(std::string(kPopup) + "NewGameButton"));
    EXPECT_FALSE(save->IsGamemodeSaved(solo));
    EXPECT_TRUE(save->IsGamemodeSaved(bot));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], solo);
    // A new game has nothing to restore, so unlike the continue path it never leaves the loading
    // flag set.
    EXPECT_FALSE(save->LoadingInProgress);
}

TEST_F(HomeModesTest, TheLayoutTextPicksTheArrangementOnceByExactComparison) {
    auto& layout = registry.Get<StringVariable_Configurable>(home_assets::GamemodeButtonsLayout);
    Boot();
    // Reads the layout node's own active flag. The node is used unchecked, so a name passed here
    // must exist in the scene.
    auto shown = [this](const char* name) { return Node(std::string(kModes) + name)->ActiveSelf(); };
    EXPECT_TRUE(shown("DefaultLayout"));  // "default" from the embedded value
    EXPECT_FALSE(shown("SoloFirstLayout"));
    struct Case {
        const char* text;
        const char* layout;
    };
    // Only the exact texts select a special layout. Different capitals, an empty text and a
    // trailing space all fall back to the default one.
    for (Case c : {Case{"all_home_screen_solo_first", "SoloFirstLayout"},
                   Case{"all_home_screen_online_first", "OnlineFirstLayout"},
                   Case{"All_Home_Screen_Solo_First", "DefaultLayout"}, Case{"", "DefaultLayout"},
                   Case{"all_home_screen_solo_first ", "DefaultLayout"}}) {
        SCOPED_TRACE(c.text);
        layout.SetValue(c.text);
        // The layout text is read when this event is raised, so each case sets the text first and
        // then raises the event again.
        systemsReady->Invoke();
        for (const char* name : {"DefaultLayout", "SoloFirstLayout", "OnlineFirstLayout"})
            EXPECT_EQ(shown(name), std::string(name) == c.layout) << name;
    }
    // A later change of the text alone rearranges nothing.
    layout.SetValue("all_home_screen_online_first");
    // The last case of the loop left the default layout showing, and it must still be showing
    // after two frames with the new text.
    world->Frames(2);
    EXPECT_TRUE(shown("DefaultLayout"));
    EXPECT_FALSE(shown("OnlineFirstLayout"));
    // The solo-first arrangement leads with solo and its buttons play.
    layout.SetValue("all_home_screen_solo_first");
    systemsReady->Invoke();
    // A greater y stands higher on the screen, so solo is above the bot mode in this arrangement.
    EXPECT_GT(Node(std::string(kModes) + "SoloFirstLayout/ModeSolo")->rect.anchoredPosition.y,
              Node(std::string(kModes) + "SoloFirstLayout/ModeBot")->rect.anchoredPosition.y);
    started.clear();
    ASSERT_TRUE(Press(std::string(kModes) + "SoloFirstLayout/ModeTriples"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]->name, match_assets::GameModeTriples);
}

TEST_F(HomeModesTest, TheOnlineLabelFollowsItsKeyAndTheLanguage) {
    Boot();
    engine::Node* label = Node(std::string(kModes) + "DefaultLayout/ModeOnline/Label");
    // Reads the component anew on each call, so the same label node can be checked after every
    // change.
    auto text = [label] { return label->GetComponent<engine::Text>()->text(); };
    EXPECT_EQ(text(), "Play Online");
    registry.Get<StringVariable_Configurable>(home_assets::OnlineButtonKey).SetValue("play_anywhere");
    world->Frames(1);
    EXPECT_EQ(text(), "Play Anywhere");
    registry.Get<LanguageDataMap>("LanguageDataMap").languages["Spanish"].texts["play_anywhere"] = "Juega";
    // The Spanish entry is added before the switch, so the lookup for "play_anywhere" finds
    // "Juega" on the next frame. The key itself stays as it was; only the language changes.
    language->SetValue("Spanish");
    world->Frames(1);
    EXPECT_EQ(text(), "Juega");
}

}  // namespace
}  // namespace kestro::testing
