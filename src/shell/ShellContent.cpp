/*
 * Creates the shell's assets at once and leaves the scenes as builders that the scene loader runs
 * later. The splash needs only the loader, and its component asks for the game scene after a short
 * delay. The game scene's builder then fetches the home state, transition and tutorial assets by
 * name, so CreateShellContent makes them before it registers that builder. Builders report their
 * top-level nodes through roots.
 */
#include "shell/ShellContent.h"

#include "engine/scene/Mask.h"
#include "foundation/FoundationContent.h"
#include "foundation/Localization.h"
#include "foundation/ProgressBar.h"
#include "foundation/TransitionBase.h"
#include "foundation/UIBackKeyHandler.h"
#include "foundation/UIContent.h"
#include "foundation/Variables.h"
#include "match/MatchContent.h"
#include "shell/GameSceneInitializer.h"
#include "shell/HomeScreenViewsData.h"
#include "shell/HomeTriggerWithPromise.h"
#include "shell/HomeModeContent.h"
#include "shell/HomeScreen.h"
#include "shell/LoadAfterSplashScreen.h"
#include "shell/ShellWidgets.h"
#include "shell/StartUpSceneLoader.h"
#include "shell/UI_LoadingBar.h"
#include "tutorial/TutorialsController.h"

namespace kestro {

namespace {
// Shared by the splash and the loading screen, so the background keeps its colour when one
// replaces the other.
constexpr engine::Color kNight{0.06f, 0.08f, 0.11f, 1};

// The home arrival queue's assets: the record's designer default orders the triggers (lower first) and
// lets one gated popup open per visit.
void CreateHomeArrivalContent(AssetRegistry& registry) {
    auto& views = registry.Create<HomeScreenViewsPriorities_Configurable>(assets::HomeScreenViewsPriorities);
    views.key = shell_remote_keys::HomeScreenViewsPriorities;
    // Free dice come first at 10 and coupons last at 50; the gaps leave room, so a trigger at 15
    // would run between the first two without renumbering.
    views._defaultValue = {true, 1, {{"free_dice", 10}, {"subscription_claim", 20}, {"daily_offer", 30},
                                      {"cascading_offer", 40}, {"coupon", 50}}};
    // Find rather than Get, since the fetch event may not exist; the pointer is then null.
    views._onFetch = registry.Find<BoolEvent>(assets::OnRemoteConfigFetched);
    registry.Create<SimpleEvent>(assets::HomeViewsControllerReady);
    auto& lastPlayed = registry.Create<DateTimeVariable>(assets::LastPlayedDate);
    lastPlayed.key = "last_played_date";
    Persist(registry, lastPlayed);
    registry.Create<FreeDicePopupEvent>(assets::OnShowFreeDicePopup).MarkAsRequest();
    // Shared with the match content, so it is looked up first and made only if nobody has created
    // it yet.
    registry.FindOrCreate<BoolVariable>(match_assets::MatchCompletedTriggersActive);
}

void BuildSplash(engine::Scene& scene, std::vector<engine::Node*>& roots, StartUpSceneLoader& scenes) {
    engine::Node& canvas = scene.CreateCanvas("SplashCanvas");
    roots.push_back(&canvas);
    shell::AddPanel(canvas, "Background", kNight);
    // The splash shows before the player's language is known (it is stored): only the name.
    shell::AddLabel(canvas, "Title", "Kestro", 80, 180, true, shell::kGold);
    canvas.AddComponent<LoadAfterSplashScreen>()._scenes = &scenes;
}

engine::Node& BuildLoadingScreen(engine::Scene& scene, AssetRegistry& registry) {
    engine::Node& canvas = scene.CreateCanvas("LoadingCanvas", 100);
    // Kept inactive while it is built, so the loading bar does not go live before its event and
    // progress bar are set.
    canvas.SetActive(false);
    shell::AddPanel(canvas, "Background", kNight);
    shell::AddLabel(canvas, "Title", "Kestro", 200, 180, true, shell::kGold);
    shell::Localize(shell::AddLabel(canvas, "Status", "", -300, 48),
                    registry.Find<LocalizationSystem>(assets::Localization), "loading");

    ProgressBar& progress = shell::AddProgressBar(canvas, "LoadingBar", {720, 44}, {0, -400}, shell::kGold);

    auto& loading = canvas.AddComponent<UI_LoadingBar>();
    loading._onSystemsInitialized = &registry.Get<SimpleEvent>(assets::MainInitHandled);
    loading._progressBar = &progress;
    canvas.SetActive(true);
    return canvas;
}

// The order matters: home screen and overlays first, then the loading screen, and last the node
// that starts the systems, because that start sets off the events the others wait for.
void BuildGameScene(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry,
                    const ShellContentOptions& options) {
    auto& ui = registry.Get<UISystem>(assets::UISystem);
    auto& home = registry.Get<UIState>(assets::HomeState);

    engine::Node& main = scene.CreateCanvas("MainCanvas");
    roots.push_back(&main);
    UIBehaviour& homeScreen = HomeScreen::Build(
        main, registry, ui, home, &registry.Get<TransitionBase>(assets::HomeTransition), options.appVersion);
    homeScreen.GetNode().SetActive(true);
    BuildHomeOverlays(scene, roots, registry);

    engine::Node& loading = BuildLoadingScreen(scene, registry);
    roots.push_back(&loading);

    engine::Node& root = scene.Root().AddChild("GameScene");
    roots.push_back(&root);
    // Inactive until all three components are wired, since activation is what lets
    // SystemsStartTrigger raise the start event.
    root.SetActive(false);
    auto& init = root.AddComponent<GameSceneInitializer>();
    init._tutorialCompleted = &registry.Get<BoolVariable>(assets::TutorialCompleted);
    init._onSystemsInitializeComplete = &registry.Get<SimpleEvent>(assets::MainInitHandled);
    init._homeState = &home;
    init._tutorialsController = &registry.Get<TutorialsController>(assets::TutorialsController);
    init._loadingScreen = &loading;
    root.AddComponent<UIBackKeyHandler>()._uiSystem = &ui;
    root.AddComponent<SystemsStartTrigger>()._mainInit = &registry.Get<SimpleEvent>(assets::MainInit);
    // The final step of the scene: by now the loading bar and the initializer have what they need
    // to react when the systems report that they are ready.
    root.SetActive(true);
}
}  // namespace

void CreateSplashScene(StartUpSceneLoader& scenes) {
    engine::ContentScope contentScope(__FILE__);
    // The builder refers back to the loader it is given to, because the splash uses that loader to
    // open the game scene; the loader must stay in place until then.
    scenes.AddToScene(StartUpSceneLoader::kSplashScene,
                      [&scenes](engine::Scene& scene, std::vector<engine::Node*>& roots) {
                          BuildSplash(scene, roots, scenes);
                      });
}

void CreateShellContent(AssetRegistry& registry, StartUpSceneLoader& scenes,
                        const ShellContentOptions& options) {
    engine::ContentScope contentScope(__FILE__);
    auto& ui = registry.Get<UISystem>(assets::UISystem);
    auto& home = registry.Create<UIState>(assets::HomeState);
    home._system = &ui;
    registry.Get<QuelloryGameConfig_UI>(UISystem::kConfigName).resetHistoryForStates.push_back(&home);

    // Not used by the home screen alone: the no-internet popup fetches the same transition, so a
    // new duration here changes both. Screens that use it need a CanvasGroup.
    auto& fade = registry.Create<FadeTransition>(assets::HomeTransition);
    fade.duration = 0.25f;
    fade.areComponentsRequired = true;
    fade.requiredComponents = {ComponentType::Of<engine::CanvasGroup>()};

    auto& completed = registry.Create<BoolVariable>(assets::TutorialCompleted);
    completed.key = "tutorial_completed";
    Persist(registry, completed);
    // Unlike the completed flag, this one is not persisted and starts afresh with each launch.
    auto& active = registry.Create<BoolVariable>(assets::IsTutorialActive);
    auto& tutorials = registry.Create<TutorialsController>(assets::TutorialsController);
    tutorials._isTutorialActive = &active;
    // The match content uses this flag too, so an existing one is reused; two separate flags would
    // leave the tutorial and the match out of step.
    tutorials._isTutorialMatch = &registry.FindOrCreate<BoolVariable>(match_assets::IsTutorialMatch);
    tutorials._onSystemsInitialized = &registry.Get<SimpleEvent>(assets::MainInitHandled);
    tutorials._homeState = &home;
    CreateHomeModeContent(registry);
    CreateHomeArrivalContent(registry);

    // AddToScene adds to what a scene already has, so without this check an app that showed the
    // splash early would get a second splash builder.
    if (!scenes.HasScene(StartUpSceneLoader::kSplashScene)) CreateSplashScene(scenes);
    // The options are copied into the builder because the caller's object, possibly the temporary
    // default argument, can be gone when the scene is built. The registry is only referenced and
    // has to outlive the builder.
    scenes.AddToScene(StartUpSceneLoader::kGameScene,
                      [&registry, options](engine::Scene& scene, std::vector<engine::Node*>& roots) {
                          BuildGameScene(scene, roots, registry, options);
                      });
}

}  // namespace kestro
