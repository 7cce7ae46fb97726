#pragma once
// A request for the tutorial helper: the character placed at a world position and scale, with a text
// beside it when one is given. Tutorials raise it; UI_TutorialHelper and the mascot answer it.
//
//   onShowHelper.Invoke(localization.Localize("piggy_bank_tutorial_1"), engine::Vec3{540, 900, 0}, 1.0f);
#include <optional>
#include <string>

#include "engine/scene/Math.h"
#include "foundation/Events.h"

namespace kestro {

struct ShowTutorialHelperData {
    std::optional<std::string> text;
    engine::Vec3 position{};
    float scale = 1;
};

class ShowTutorialHelperEvent : public GenericEvent<ShowTutorialHelperData> {
  public:
    using GenericEvent<ShowTutorialHelperData>::Invoke;
    void Invoke(std::optional<std::string> text, engine::Vec3 position, float scale) {
        Invoke(ShowTutorialHelperData{std::move(text), position, scale});
    }
};

}  // namespace kestro
