/*
 * Registers the popup's request event and UI state at start-up, then queues a builder that makes
 * the popup's nodes when the game scene is built. The builder fetches both assets from the
 * registry by name, so they are created before it is handed over.
 */
#include "shell/NoInternetPopupContent.h"

#include "foundation/ButtonElement.h"
#include "foundation/Events.h"
#include "foundation/FoundationContent.h"
#include "foundation/Localization.h"
#include "foundation/UIContent.h"
#include "shell/ShellContent.h"
#include "shell/ShellWidgets.h"
#include "shell/StartUpSceneLoader.h"
#include "shell/UIBehaviour_NoInternet.h"

namespace kestro {

namespace {

void BuildNoInternetPopup(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry) {
    auto& ui = registry.Get<UISystem>(assets::UISystem);
    engine::Node& canvas = scene.CreateCanvas("NoInternetCanvas", 40);
    roots.push_back(&canvas);
    auto& popup = AddScreen<UIBehaviour_NoInternet>(
        canvas, no_internet_nodes::Popup, ui, {&registry.Get<UIStatePopup>(no_internet_assets::PopupState)},
        &registry.Get<TransitionBase>(assets::HomeTransition));
    auto* localization = &registry.Get<LocalizationSystem>(assets::Localization);
    popup._onNoInternet = &registry.Get<StringActionEvent>(no_internet_assets::OnNoInternet);
    popup._localizationSystem = localization;

    engine::Node& content = *popup.content;
    // As a raycast target the half-transparent shade takes the touches beside the panel, which
    // would otherwise reach the screen behind.
    shell::AddPanel(content, "Shade", {0, 0, 0, 0.6f}).raycastTarget = true;
    engine::Node& panel = content.AddChild("Panel");
    panel.rect.sizeDelta = {860, 600};
    panel.AddComponent<engine::Image>().color = {0.1f, 0.16f, 0.14f, 1};
    shell::Localize(shell::AddLabel(content, "Title", "", 190, 64, true, {1.0f, 0.84f, 0.3f, 1}),
                    localization, "no_internet");
    // Unlike the title and the button, this label gets no fixed key: the explanation key comes
    // with each request, so the popup receives the label and the localization system instead.
    engine::Text& info = shell::AddLabel(content, no_internet_nodes::Info, "", 40, 40);
    info.GetNode().rect.sizeDelta = {-200, 200};
    info.wrap = true;
    popup._infoText = &info;
    engine::Button& ok =
        shell::AddButton(content, no_internet_nodes::Ok, "", {0, -170}, {340, 130}, {0.2f, 0.62f, 0.32f, 1});
    shell::Localize(shell::ButtonLabel(ok), localization, "ok");
    ok.GetNode().AddComponent<UIButton_Back>()._uiSystem = &ui;
    // Activated last, when the event, the localization system and the info label are all set.
    popup.GetNode().SetActive(true);
}

}  // namespace

void CreateNoInternetPopupContent(AssetRegistry& registry, StartUpSceneLoader& scenes) {
    engine::ContentScope contentScope(__FILE__);
    registry.Create<StringActionEvent>(no_internet_assets::OnNoInternet).MarkAsRequest();
    registry.Create<UIStatePopup>(no_internet_assets::PopupState)._system =
        &registry.Get<UISystem>(assets::UISystem);
    // The registry is captured by reference and has to outlive the builder; other content adds its
    // own builders to this same scene.
    scenes.AddToScene(StartUpSceneLoader::kGameScene,
                      [&registry](engine::Scene& scene, std::vector<engine::Node*>& roots) {
                          BuildNoInternetPopup(scene, roots, registry);
                      });
}

}  // namespace kestro
