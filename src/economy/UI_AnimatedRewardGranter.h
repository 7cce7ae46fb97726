#pragma once
// Grants a list of reward lines with an animation and completes when every line has arrived: a line of
// a currency with a fly-in flies into the bar while the bar's number counts up; any other currency's
// line shows a large icon that pops, wiggles and flies to its counter. Input is blocked for the whole
// grant.
//
// Each line is credited the moment the grant starts it, as an increment committed to the store together
// with the requester's record of granted lines; the animation only counts the displayed value up. So a
// kill keeps exactly the lines already credited, and awards made during the grant are never written
// over.
//
//   co_await granter.GrantRewards({{"coins", 50}, {"dice", 5}}, "chest", chestLinesGranted);
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/Items.h"
#include "economy/RewardGrantRequest.h"
#include "engine/Task.h"
#include "engine/Tween.h"
#include "engine/scene/Node.h"
#include "foundation/Asset.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class CurrencyGrant;
class CurrencyIcons;
class ItemResource;
class LocalizationSystem;
class ProcessesVariable;
class Resource;
class ResourcesCollectionHandler;
class ResourcesPositionsReference;

class UI_AnimatedRewardGranter : public engine::Component {
  public:
    static constexpr const char* kProcessName = "resource_collection_animation";

    Required<ResourcesCollectionHandler> _resourcesCollectionHandler{"_resourcesCollectionHandler"};
    Required<ProcessesVariable> _globalInputBlocker{"_globalInputBlocker"};
    Required<ResourcesPositionsReference> _resourcesPositionsReference{"_resourcesPositionsReference"};
    Required<Items> _items{"_items"};
    Required<CurrencyGrant> _currencyGrant{"_currencyGrant"};
    // What the big icons are drawn with.
    Required<CurrencyIcons> _icons{"_icons"};
    // Requests from anywhere in the game; none: only direct calls.
    Optional<RewardGrantRequestEvent> _onGrantRequest{"_onGrantRequest"};
    Optional<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    // The two ticket items; the wheel-spin ticket spins where the others wiggle.
    Optional<ItemResource> _scratchcardResource{"_scratchcardResource"};
    Optional<ItemResource> _wheelspinResource{"_wheelspinResource"};
    // Where every line starts; the big icons are made under it.
    Required<engine::Node> _origin{"_origin"};
    float _scaleUpDuration = 0.3f;
    float _scaleDownDuration = 0.5f;
    engine::Ease _scaleUpCurve = engine::Ease::OutBack;
    engine::Ease _scaleDownCurve = engine::Ease::InOutQuad;

    // Completes when the last line has landed (at once when no line names a currency). `record` counts
    // the lines credited, one commit each.
    engine::Task<void> GrantRewards(const std::vector<ItemEntry>& rewards, const std::string& source,
                                    IntVariable& record);
    // Grants in flight.
    bool IsGranting() const { return granting_ > 0; }

    bool WantsUpdate() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    // The displayed value of a line's progress p: from the balance before the line to the one after it,
    // the nearest integer with halves to the even neighbour.
    static int CountedValue(int finalBalance, int amount, float progress);

  private:
    struct Grant;
    void AnimateIcon(const std::shared_ptr<Grant>& grant, ItemResource& item, Resource& currency);
    engine::Task<void> Serve(RewardGrantRequest request);
    int granting_ = 0;
    Subscription requestSub_;
    engine::TaskScope scope_;
};

}  // namespace kestro
