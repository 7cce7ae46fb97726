#pragma once
// A UI world for tests: the test fixture's context with a scene on its manual loop, the navigation
// system (started), and a few states: two screens, two popups and a passive popup.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "foundation/Analytics.h"
#include "foundation/UIContent.h"
#include "foundation/UISystem.h"
#include "support/TestContext.h"

namespace kestro::testing {

class UITest : public GameTest {
  protected:
    UITest() {
        ctx.facade.AddSystem(std::make_unique<AnalyticsSubsystem>(analytics));
        ui = &registry.Create<UISystem>(assets::UISystem);
        config = &registry.Create<QuelloryGameConfig_UI>(UISystem::kConfigName);
        empty = &State<UIStatePopup>(assets::UIEmptyPopup);
        ui->_emptyPopup = empty;
        home = &State<UIState>("Home");
        shop = &State<UIState>("Shop");
        settings = &State<UIState>("Settings");
        popupA = &State<UIStatePopup>("PopupA");
        popupB = &State<UIStatePopup>("PopupB");
        passive = &State<UIStatePassivePopup>("Passive");
        ui->Initialize();
        world->Frames(1);
    }
    template <class S>
    S& State(const std::string& name) {
        auto& s = registry.Create<S>(name);
        s._system = ui;
        return s;
    }
    std::vector<std::string> StackNames() const {
        std::vector<std::string> out;
        for (auto* s : ui->States()) out.push_back(s->name);
        return out;
    }
    std::string Focus() const { return ui->CurrentState() ? ui->CurrentState()->name : "null"; }

    engine::Scene scene{loop};
    UISystem* ui = nullptr;
    QuelloryGameConfig_UI* config = nullptr;
    UIStateBase *empty = nullptr, *home = nullptr, *shop = nullptr, *settings = nullptr;
    UIStateBase *popupA = nullptr, *popupB = nullptr, *passive = nullptr;
};

}  // namespace kestro::testing
