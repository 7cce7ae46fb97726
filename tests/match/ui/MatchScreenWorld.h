#pragma once
// The match screen as the game builds it, over the shared test world: the UI, shell, dice, match and
// match-screen content, the game scene loaded and the home screen open. Taps go through the real
// buttons; `Settle` runs frames until the dice rest and the input block is down.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dice/DiceBehavior.h"
#include "dice/DiceContent.h"
#include "dice/DiceRollSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Selectable.h"
#include "foundation/Analytics.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameData.h"
#include "foundation/Systems.h"
#include "foundation/UIContent.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"
#include "match/ui/MatchScreenContent.h"
#include "shell/ShellContent.h"
#include "shell/StartUpSceneLoader.h"
#include "support/TestContext.h"

namespace kestro::testing {

class MatchScreenTest : public GameTest {
  protected:
    // `more` adds content after the match screen's, before the assets are enabled and the scene loads.
    using MoreContent = std::function<void(AssetRegistry&, StartUpSceneLoader&)>;
    explicit MatchScreenTest(const MoreContent& more = {}) {
        registry.Create<SimpleEvent>(assets::MainInit);
        registry.Create<SimpleEvent>(assets::MainInitHandled);
        registry.Create<QuelloryAutoInitializer>(assets::AutoInitializer);
        registry.Create<QuelloryGameData>(assets::PlayerData);
        CreateDiceContent(registry);
        CreateMatchContent(registry);
        CreateUIContent(registry);
        CreateShellContent(registry, scenes);
        CreateMatchScreenContent(registry, scenes);
        if (more) more(registry, scenes);
        ui = &registry.Get<UISystem>(assets::UISystem);
        registry.EnableAll();
        ui->Initialize();
        hub = &registry.Get<GameplayHandler>(match_assets::GameplayHandler);
        rolls = &registry.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
        inputBlocked = &registry.Get<IntVariable>(match_assets::InputBlocked);
        currentPlayer = &registry.Get<IntVariable>(match_assets::CurrentPlayerIndex);
        registry.Get<StringVariable>(match_assets::PlayerName).SetValue("Ann");
        scenes.LoadScene(StartUpSceneLoader::kGameScene);
        registry.Get<UIState>(assets::HomeState).Activate();
        world->Frames(2);
    }

    void Start(const char* modeAsset) {
        registry.Get<GameModeBaseEvent>(match_assets::OnGameModeStartGame)
            .Invoke(&registry.Get<GameModeBase>(modeAsset));
        world->Frames(2);
    }
    engine::Node* Find(const std::string& path) const { return scene.FindByPath(path); }
    engine::Node& Get(const std::string& path) const {
        engine::Node* n = Find(path);
        EXPECT_NE(n, nullptr) << path;
        if (!n) throw std::runtime_error("no node " + path);
        return *n;
    }
    std::string Screen() const { return "MatchCanvas/MatchScreen/Content/"; }
    // The local player's bottom bar with the roll and play buttons.
    std::string Bar() const { return Screen() + "BottomBar/"; }
    // A tap as the player makes it: nothing when the node is hidden or the button off.
    bool Tap(const std::string& path) {
        engine::Node* n = Find(path);
        if (!n || !n->ActiveInHierarchy()) return false;
        auto* b = n->GetComponent<engine::Button>();
        if (!b || !b->IsInteractable()) return false;
        b->Press();
        world->Frames(1);
        return true;
    }
    bool Visible(const std::string& path) const {
        engine::Node* n = Find(path);
        return n && n->ActiveInHierarchy();
    }
    void Settle(double maxSeconds = 10) {
        for (double t = 0; t < maxSeconds; t += 0.05) {
            world->Advance(0.05);
            if (inputBlocked->Value() == 0 && !hub->gameMode()->HandOverPending()) return;
        }
    }
    std::string Focus() const { return ui->CurrentState() ? ui->CurrentState()->name : "none"; }

    engine::Scene scene{loop};
    StartUpSceneLoader scenes{scene};
    UISystem* ui = nullptr;
    GameplayHandler* hub = nullptr;
    DiceRollSystem* rolls = nullptr;
    IntVariable* inputBlocked = nullptr;
    IntVariable* currentPlayer = nullptr;
};

}  // namespace kestro::testing
