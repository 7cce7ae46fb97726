#include "shell/HomeScreen.h"

#include "economy/CurrencyBar.h"
#include "events/PiggyBankContent.h"
#include "foundation/FoundationContent.h"
#include "foundation/Localization.h"
#include "foundation/UIContent.h"
#include "foundation/UI_LocalizedTextBase.h"
#include "shell/HomeModeContent.h"
#include "shell/ShellWidgets.h"

namespace kestro {

UIBehaviour& HomeScreen::Build(engine::Node& canvas, AssetRegistry& registry, UISystem& ui, UIState& home,
                               TransitionBase* transition, const std::string& appVersion) {
    UIBehaviour& screen = AddScreen<UIBehaviour>(canvas, "HomeScreen", ui, {&home}, transition);
    engine::Node& content = *screen.content;
    shell::AddPanel(content, "Background", {0.05f, 0.30f, 0.19f, 1});
    shell::AddLabel(content, "Title", "Kestro", 620, 170, true, {1.0f, 0.84f, 0.3f, 1});
    shell::Localize(shell::AddLabel(content, "Tagline", "", 480, 50),
                    registry.Find<LocalizationSystem>(assets::Localization), "home_tagline");

    BuildHomeModeButtons(content, registry);
    BuildPiggyBankHomeButton(content, registry);
    CurrencyBar::Build(content, registry);

    // Above the navigation bar.
    engine::Text& version = shell::AddLabel(content, "Version", "", -770, 36, false, {1, 1, 1, 0.6f});
    version.GetNode().AddComponent<UI_VersionText>().appVersion = appVersion;
    return screen;
}

}  // namespace kestro
