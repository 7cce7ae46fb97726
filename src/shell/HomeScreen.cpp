#include "shell/HomeScreenPlaceholder.h"

#include "foundation/UIAnimatable.h"
#include "foundation/UIContent.h"
#include "foundation/UI_LocalizedTextBase.h"
#include "shell/ShellWidgets.h"

namespace kestro {

UIBehaviour& HomeScreenPlaceholder::Build(engine::Node& canvas, UISystem& ui, UIState& home,
                                          TransitionBase* transition, const std::string& appVersion) {
    UIBehaviour& screen = AddScreen<UIBehaviour>(canvas, "HomeScreen", ui, {&home}, transition);
    engine::Node& content = *screen.content;
    shell::AddPanel(content, "Background", {0.05f, 0.30f, 0.19f, 1});
    shell::AddLabel(content, "Title", "Kestro", 620, 170, true, {1.0f, 0.84f, 0.3f, 1});
    shell::AddLabel(content, "Tagline", "Five dice. Three rolls. Thirteen boxes.", 480, 50);

    engine::Node& modes = content.AddChild("GameModes");
    modes.rect.Stretch();
    float y = 180;
    int i = 0;
    for (const char* label : kModeButtons) {
        engine::Button& b = shell::AddButton(modes, "Mode" + std::to_string(i++), label, {0, y}, {760, 150},
                                             {0.93f, 0.93f, 0.88f, 1});
        b.GetNode().Find("Label")->GetComponent<engine::Text>()->color = {0.1f, 0.15f, 0.12f, 1};
        // The modes themselves come later: until then the buttons only show where they will be.
        b.interactable = false;
        b.GetNode().AddComponent<UIAnimatable>();
        y -= 190;
    }

    engine::Text& version = shell::AddLabel(content, "Version", "", -900, 36, false, {1, 1, 1, 0.6f});
    version.GetNode().AddComponent<UI_VersionText>().appVersion = appVersion;
    return screen;
}

}  // namespace kestro
