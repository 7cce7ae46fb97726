#pragma once
// The free-dice popup: its request event, its state, the record of its pay-outs, and the popup itself
// with the amount label, the special ribbon and the watch button; and the results screen's offer. Every free-dice offer raises the
// request (the shop's close button, the home arrival queue, the results screen's offer).
//
//   CreateFreeDiceContent(registry);                 // after the monetisation content
//   BuildFreeDicePopup(scene, roots, registry);      // a game-scene builder
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Graphic.h"
#include "foundation/Asset.h"
#include "foundation/Subscription.h"

namespace kestro {

class UI_FreeDicePopupBehaviour;

void CreateFreeDiceContent(AssetRegistry& registry);
void BuildFreeDicePopup(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry);

namespace free_dice_assets {
inline constexpr const char* ShowFreeDicePopup = "Event_OnShowFreeDicePopup";
inline constexpr const char* FreeDicePopupState = "UIState_FreeDicePopup";
inline constexpr const char* FreeDiceGranted = "PlayerData_FreeDiceGranted";
// The results screen's offer, its two settings records and the step the results sequence awaits.
inline constexpr const char* ResultsScreenFreeDiceHandler = "ResultsScreenFreeDiceHandler";
inline constexpr const char* ResultsAdDiceData = "ResultsAdDiceData";
inline constexpr const char* ResultsAdDiceDataHighCpm = "ResultsAdDiceData_HighCpm";
inline constexpr const char* ShowResultsFreeDice = "Promise_ShowResultsFreeDice";
}  // namespace free_dice_assets

namespace free_dice_nodes {
inline constexpr const char* Popup = "FreeDicePopup";
inline constexpr const char* Watch = "FreeDiceWatch";
inline constexpr const char* Close = "FreeDiceClose";
}  // namespace free_dice_nodes

// A part of the popup drawn from its request, redrawn whenever a request opens it.
class UI_FreeDiceRequestView : public engine::Component {
  public:
    Required<UI_FreeDicePopupBehaviour> _freeDicePopupBehaviour{"_freeDicePopupBehaviour"};
    void OnEnable() override;
    void OnDisable() override { sub_.Reset(); }
    bool WantsUpdate() const override { return false; }
    virtual void Redraw() = 0;

  private:
    Subscription sub_;
};

// "+{amount}" of the request.
class UI_FreeDiceAmountText : public UI_FreeDiceRequestView {
  public:
    Required<engine::Text> _text{"_text"};
    void Redraw() override;
};

// The special ribbon, shown exactly for a special request.
class UI_FreeDiceSpecialRibbonView : public UI_FreeDiceRequestView {
  public:
    Required<engine::Node> _specialRibbon{"_specialRibbon"};
    void Redraw() override;
};

}  // namespace kestro
