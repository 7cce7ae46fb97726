#pragma once
// The game's generic message popup: a title, a text and up to three buttons, opened by the three-argument
// request (title key, text key, buttons) and closed by its close event, by a button's action or by the
// back key. The texts are localization keys shown in the current language.
//
//   openPopup.Invoke("no_ads", "ads_unavailable", {{"ok", [&] { closePopup.Invoke(); },
//   GenericButtonColor::None}});
#include <vector>

#include "engine/scene/Graphic.h"
#include "engine/scene/Selectable.h"
#include "foundation/Events.h"
#include "foundation/UIBehaviour.h"

namespace kestro {

class GenericPopupEvent;
class LocalizationSystem;

class UI_GenericPopupBehaviour : public UIBehaviour {
  public:
    static constexpr size_t kMaxButtons = 3;

    Required<GenericPopupEvent> _onOpenGenericPopup{"_onOpenGenericPopup"};
    Required<SimpleEvent> _onCloseGenericPopup{"_onCloseGenericPopup"};
    Optional<LocalizationSystem> _localization{"_localization"};
    Required<engine::Text> _title{"_title"};
    Required<engine::Text> _text{"_text"};
    // The button slots, their labels; a request with more buttons shows the first kMaxButtons.
    std::vector<engine::Button*> _buttons;
    std::vector<engine::Text*> _buttonLabels;

    void OnEnable() override;
    void OnDisable() override;

    void Open(const std::string& titleKey, const std::string& textKey,
              const std::vector<GenericPopupButton>& buttons);
    void Close();

  private:
    std::string Text(const std::string& key) const;
    Subscription openSub_, closeSub_;
    std::vector<engine::Subscription> clicks_;
};

}  // namespace kestro
