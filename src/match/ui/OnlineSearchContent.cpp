/*
 * Builds the opponent search screen and connects the online mode to the states and events it moves
 * between. CreateOnlineSearchContent creates the search state and hands it to the mode together
 * with the versus state, the home state and the no-internet event. The screen is not built at that
 * point: a builder is registered for the game scene, and it looks the search state up by name when
 * it runs, so the state has to be created first.
 */
#include "match/ui/OnlineSearchContent.h"

#include <string>

#include "foundation/CirclesLoadingAnimation.h"
#include "foundation/FoundationContent.h"
#include "foundation/Localization.h"
#include "foundation/UIBehaviour_Component.h"
#include "foundation/UIContent.h"
#include "match/GameModeOnline.h"
#include "match/MatchContent.h"
#include "match/ui/MatchScreenContent.h"
#include "shell/NoInternetPopupContent.h"
#include "shell/ShellContent.h"
#include "shell/ShellWidgets.h"
#include "shell/StartUpSceneLoader.h"
#include "tutorial/TutorialContent.h"
#include "tutorial/TutorialSystem.h"

namespace kestro {

namespace {

// Plays its loading circles while the screen is open.
class SearchLoadingCircles : public UIBehaviour_Component {
  public:
    // Points at the animation on the circles' own node and is set by BuildSearchScreen; while it
    // is null, opening and closing the screen does nothing here.
    CirclesLoadingAnimation* circles = nullptr;
    void Activated() override {
        if (circles) circles->Play();
    }
    void Deactivated() override {
        if (circles) circles->Pause();
    }
};

void BuildSearchScreen(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry) {
    auto& ui = registry.Get<UISystem>(assets::UISystem);
    engine::Node& canvas = scene.CreateCanvas("SearchPlayersCanvas", 11);
    roots.push_back(&canvas);
    auto& screen = AddScreen<UIBehaviour>(canvas, online_search_nodes::Screen, ui,
                                          {&registry.Get<UIState>(online_search_assets::SearchPlayersState)},
                                          &registry.Get<TransitionBase>(match_screen_assets::Transition));
    engine::Node& content = *screen.content;
    shell::AddPanel(content, "Background", {0.05f, 0.3f, 0.18f, 1});
    shell::Localize(
        shell::AddLabel(content, online_search_nodes::Title, "", 160, 64, true, {1.0f, 0.84f, 0.3f, 1}),
        &registry.Get<LocalizationSystem>(assets::Localization), "searching_opponent");
    engine::Node& dots = content.AddChild("SearchCircles");
    dots.rect.sizeDelta = {300, 60};
    dots.rect.anchoredPosition = {0, -20};
    auto& circles = dots.AddComponent<CirclesLoadingAnimation>();
    // The offset i - 1 centres the row: the dots sit at x = -90, 0 and 90, and with a width of 44
    // they leave gaps of 46 between them.
    for (int i = 0; i < 3; ++i) {
        engine::Node& dot = dots.AddChild("Circle_" + std::to_string(i));
        dot.rect.sizeDelta = {44, 44};
        dot.rect.anchoredPosition = {float(i - 1) * 90.f, 0};
        auto& image = dot.AddComponent<engine::Image>();
        // The dots are decoration, so they are kept out of tap detection.
        image.raycastTarget = false;
        circles.circles.push_back(&image);
    }
    // This component sits on the content node rather than on the circles, and gets its pointer
    // only after all three dots are in the list.
    content.AddComponent<SearchLoadingCircles>().circles = &circles;
    screen.GetNode().SetActive(true);
}

}  // namespace

void CreateOnlineSearchContent(AssetRegistry& registry, StartUpSceneLoader& scenes) {
    engine::ContentScope contentScope(__FILE__);
    auto& search = registry.Create<UIState>(online_search_assets::SearchPlayersState);
    search._system = &registry.Get<UISystem>(assets::UISystem);

    auto& online = registry.Get<GameModeOnline>(match_assets::GameModeOnline);
    online._searchPlayersState = &search;
    online._vsState = &registry.Get<UIState>(match_screen_assets::VersusState);
    online._homeState = &registry.Get<UIState>(assets::HomeState);
    online._noInternetEvent = &registry.Get<StringActionEvent>(no_internet_assets::OnNoInternet);
    // The first match's hand-over to an opponent starts this mode.
    if (auto* tutorial = registry.Find<TutorialSystem>(tutorial_assets::TutorialSystem))
        tutorial->_onlineGameMode = &online;

    // The builder holds the registry by reference, so the registry has to stay alive until the
    // scene has been built.
    scenes.AddToScene(StartUpSceneLoader::kGameScene,
                      [&registry](engine::Scene& scene, std::vector<engine::Node*>& roots) {
                          BuildSearchScreen(scene, roots, registry);
                      });
}

}  // namespace kestro
