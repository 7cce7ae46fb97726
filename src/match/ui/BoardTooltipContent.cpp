/*
 * Makes the category labels of the score boards tappable and builds the one bubble they share. The
 * public function registers the events at once and leaves the node building to a callback for the
 * game scene, because that needs the match screen's nodes. Labels and bubble controller are not
 * wired to each other: both hold the same show event from the registry, and each label carries its
 * own category. Components keep the addresses of registry assets, so the registry must outlive the
 * scene.
 */
#include "match/ui/BoardTooltipContent.h"

#include <stdexcept>

#include "engine/scene/Scene.h"
#include "foundation/FoundationContent.h"
#include "foundation/Localization.h"
#include "match/MatchContent.h"
#include "match/ui/MatchScreenContent.h"
#include "match/ui/UI_BoardTooltipButton.h"
#include "match/ui/UI_BoardTooltipController.h"
#include "shell/ShellContent.h"
#include "shell/ShellWidgets.h"
#include "shell/StartUpSceneLoader.h"

namespace kestro {

namespace {

using engine::Node;

void BuildBoardTooltips(engine::Scene& scene, AssetRegistry& reg) {
    Node* screen = scene.FindByPath(std::string("MatchCanvas/") + match_screen_nodes::Screen);
    Node* content = screen ? screen->Find("Content") : nullptr;
    // Checked before any node is touched, so a missing screen leaves the scene as it was.
    if (!content) throw std::runtime_error("the board tooltips need the match screen, which is not built");
    auto& show = reg.Get<CombinationTypeTransformEvent>(board_tooltip_assets::OnTooltipShow);
    auto& inputBlocked = reg.Get<IntVariable>(match_assets::InputBlocked);
    auto& tutorialActive = reg.Get<BoolVariable>(assets::IsTutorialActive);
    // Labels are found by name: the board's path, then "/Label_" and the category's key. A board
    // need not show every category, as a label that is not there is skipped without an error.
    for (const char* board : {"SoloLayout/SoloBoard", "SoloLayout/TriplesBoard", "VersusLayout/VersusBoard"})
        for (int category = 0; category < 13; ++category) {
            auto type = static_cast<DiceCombinationType>(category);
            std::string key(DiceCombinationData::combinationKeys[type]);
            Node* label = content->Find(std::string(board) + "/Label_" + key);
            if (!label) continue;
            // Without this the text would let taps through and the button on it would not be
            // pressed.
            if (auto* text = label->GetComponent<engine::Text>()) text->raycastTarget = true;
            label->AddComponent<engine::Button>();
            auto& button = label->AddComponent<UI_BoardTooltipButton>();
            button._onTooltipShow = &show;
            button._inputBlocked = &inputBlocked;
            button._isTutorialActive = &tutorialActive;
            button._diceCombination = type;
        }

    // Over everything else of the screen: the dimming layer, then the bubble.
    Node& fade = content->AddChild(board_tooltip_nodes::Fade);
    fade.rect.Stretch();
    auto& fadeImage = fade.AddComponent<engine::Image>();
    // The layer is fully transparent and the bubble below gets scale 0, so both nodes are active
    // from the start yet show nothing.
    fadeImage.color = {0, 0, 0, 0};
    fadeImage.raycastTarget = false;  // catches taps only while a tooltip is open
    auto& fadeButton = fade.AddComponent<engine::Button>();
    Node& bubble = content->AddChild(board_tooltip_nodes::Bubble);
    bubble.rect.sizeDelta = {900, 260};
    bubble.AddComponent<engine::Image>().color = {0.98f, 0.95f, 0.85f, 1};
    bubble.rect.SetUniformScale(0);
    auto* loc = reg.Find<LocalizationSystem>(assets::Localization);
    auto& title = shell::AddLabel(bubble, "Title", "", 80, 46, true, {0.1f, 0.1f, 0.1f, 1});
    auto& description = shell::AddLabel(bubble, "Description", "", 0, 34, false, {0.15f, 0.15f, 0.15f, 1});
    description.wrap = true;
    auto& score = shell::AddLabel(bubble, "Score", "", -80, 36, true, {0.1f, 0.4f, 0.2f, 1});
    // Wired while inactive: the component starts listening once its references are set.
    Node& holder = content->AddChild("BoardTooltip");
    holder.SetActive(false);
    auto& c = holder.AddComponent<UI_BoardTooltipController>();
    c._onTooltipShow = &show;
    c._localizationSystem = loc;
    c._onBoardTooltipClosed = &reg.Get<SimpleEvent>(board_tooltip_assets::OnBoardTooltipClosed);
    c._titleText = &title;
    c._descriptionText = &description;
    c._scoreText = &score;
    c._bubblePivot = &bubble;
    c._fadeImage = &fadeImage;
    c._fadeImageButton = &fadeButton;
    // These are text keys, not finished texts: a category whose key is k gets tooltip_rule_k and
    // tooltip_score_k. Both tables have to be filled before the holder is switched on below.
    for (int category = 0; category < 13; ++category) {
        auto type = static_cast<DiceCombinationType>(category);
        std::string key(DiceCombinationData::combinationKeys[type]);
        c._combinationDescription[type] = "tooltip_rule_" + key;
        c._combinationScore[type] = "tooltip_score_" + key;
    }
    holder.SetActive(true);
}

}  // namespace

// The show event must exist before the scene callback runs, because the builder fetches it with
// Get. The closed event may already have been made by other content, hence FindOrCreate. The
// lambda holds the registry by reference.
void CreateBoardTooltipContent(AssetRegistry& registry, StartUpSceneLoader& scenes) {
    engine::ContentScope contentScope(__FILE__);
    registry.Create<CombinationTypeTransformEvent>(board_tooltip_assets::OnTooltipShow).MarkAsRequest();
    registry.FindOrCreate<SimpleEvent>(board_tooltip_assets::OnBoardTooltipClosed);
    scenes.AddToScene(StartUpSceneLoader::kGameScene, [&registry](engine::Scene& scene, std::vector<Node*>&) {
        BuildBoardTooltips(scene, registry);
    });
}

}  // namespace kestro
