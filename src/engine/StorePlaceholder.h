#pragma once
// The desktop's store: a simulated one whose purchase sheet is a placeholder overlay showing the product
// and its price, with Buy and Cancel and two tester buttons, one for a failed payment and one for a
// pending one (confirmed by the next start).
//
//   PlaceholderStore store(scene, post, LoadStorePrices(pricesFile), dataDir + "/store-transactions.json");
//
// The overlay is its own root canvas above everything, swallowing every touch below it. An overlay
// destroyed any other way answers cancelled, so a purchase never waits forever. Its texts come from
// `texts` by key (StorePlaceholder::kTitle...), English for a key without one.
#include <functional>
#include <string>

#include "engine/AdsPlaceholder.h"
#include "engine/Store.h"
#include "engine/scene/Node.h"

namespace kestro::engine {

class Button;
class Scene;

class StorePlaceholder : public Component {
  public:
    static constexpr int kSortingOrder = 32010;
    static constexpr const char* kTitle = "store_title";
    static constexpr const char* kBuy = "store_buy";
    static constexpr const char* kCancel = "store_cancel";
    static constexpr const char* kTestFail = "store_test_fail";
    static constexpr const char* kTestPending = "store_test_pending";

    // Builds the sheet under the scene's root; `onDone` runs once with the player's choice.
    static StorePlaceholder& Show(Scene& scene, const std::string& productId, const std::string& price,
                                  std::function<void(PurchaseOutcome)> onDone,
                                  const PlaceholderTexts& texts = {});

    Button* buyButton = nullptr;
    Button* cancelButton = nullptr;
    Button* failButton = nullptr;
    Button* pendingButton = nullptr;

    // Ends the sheet with `outcome`.
    void Choose(PurchaseOutcome outcome);
    bool WantsUpdate() const override { return false; }
    void OnDestroy() override;

  private:
    std::function<void(PurchaseOutcome)> onDone_;
    bool closing_ = false;
};

class PlaceholderStore final : public SimulatedStore {
  public:
    PlaceholderStore(Scene& scene, Post post, std::map<std::string, std::string> prices,
                     std::string ledgerPath, EngineLog* log = nullptr)
        : SimulatedStore(std::move(post), std::move(prices), std::move(ledgerPath), log), scene_(scene) {}

    // The sheet's texts (see StorePlaceholder); unset: English.
    PlaceholderTexts texts;
    // The sheet on screen, if any.
    StorePlaceholder* Current() const;

    void Purchase(const std::string& productId, std::function<void(const PurchaseResult&)> onResult) override;

  private:
    Scene& scene_;
    NodeRef current_;
};

}  // namespace kestro::engine
