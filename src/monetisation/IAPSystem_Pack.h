#pragma once
// A store pack: the product code, its name key, the currency amounts it gives, whether it removes ads,
// and the prices it is shown with. The configurable packs take all of it from a remote-config document
// (one per pack), applied whole or not at all.
//
//   auto& pack = registry.Create<IAP_PackWithNoAdsConfigurableKestro>("Pack_Dice1");
//   pack.configName = "pack_dice_1";     // {"code": "dice_pack_1", "rewards": [{"item": "dice", "amount":
//   50}]} pack.Code(); pack.Rewards(); pack.LocalizedPriceString();
#include <string>
#include <vector>

#include "foundation/ConfigurableVariables.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"

namespace kestro {

class IAPSystem;
class Items;
class Resource;

class InventorySystem_Pack {
  public:
    struct ResourceReward {
        Resource* resource = nullptr;
        int amount = 0;
    };
    std::string _code;
    std::string _locale;
    std::vector<ResourceReward> _rewards;
    bool _noAds = false;

    void SetData(std::string code, std::string locale, bool noAds, std::vector<ResourceReward> rewards);
};

class IAPSystem_Pack : public Asset {
  public:
    Required<IAPSystem> iapSystem{"iapSystem"};
    int _type = 0;
    float _priceEUR = 0;
    float _priceUSD = 0;
    InventorySystem_Pack pack;

    const std::string& Code() const { return pack._code; }
    const std::string& Locale() const { return pack._locale; }
    bool NoAds() const { return pack._noAds; }
    const std::vector<InventorySystem_Pack::ResourceReward>& Rewards() const { return pack._rewards; }
    float PriceEUR() const { return _priceEUR; }
    float PriceUSD() const { return _priceUSD; }
    int Type() const { return _type; }
    // The store's price text for the code; empty when the store does not sell it.
    std::string LocalizedPriceString() const;
    // The amount of the first line of `currency`; 0 when none.
    int AmountOf(const Resource& currency) const;

    // Awards every line with `source` and, for a no-ads pack, removes ads for good. Also the grant of
    // a pack without the button's animation.
    virtual void InstantAwardItems(const std::string& source);
    // Whatever else taking the pack gives (ad-free days).
    virtual void AwardRewards() {}
};

// What a pack's remote document holds. Members missing take these defaults.
struct PackData {
    int order = 0;
    bool active = true;
    int type = 0;
    std::string code;
    std::string locale;
    float priceUSD = 0;
    float priceEUR = -1;  // below 0: the US-dollar price
    struct Line {
        std::string item;
        int amount = 0;
    };
    std::vector<Line> rewards;
    bool noAds = false;
    // The no-ads packs' members.
    int morePercentage = 0;
    int rollsBalanceMin = 0;
    int rollsBalanceMax = 0;
    int daysNoAds = 0;
};

// Larger documents, more lines or larger amounts are configuration mistakes, not packs.
inline constexpr size_t kMaxPackText = 16 * 1024;
inline constexpr size_t kMaxPackLines = 16;
inline constexpr int kMaxPackAmount = 1000000;

// Reads a pack document; false (with why) when it is not one: bad JSON, a member of the wrong type, a
// reward line without a currency item or with an amount outside 0 to kMaxPackAmount.
bool ParsePackData(const std::string& text, Items& items, PackData& out, std::string& why);

class IAP_PackConfigurableGeneric : public IAPSystem_Pack, public IConfigurable {
  public:
    bool _active = true;
    std::string configName;
    Required<BoolEvent> _onFetch{"_onFetch"};
    Required<Items> _items{"_items"};

    bool IsActive() const { return _active; }

    BoolEvent* OnFetch() const override { return _onFetch; }
    void SetOnFetch(BoolEvent* event) override { _onFetch = event; }
    const std::string& ConfigName() const override { return configName; }
    const std::string& AssetName() const override { return name; }
    // An empty remote text leaves the pack as it is.
    void SetDefaultValue() override {}
    void Sync() override;
    void LoadOverride(const std::string& text) override { Apply(text); }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    virtual void ApplyExtra(const PackData&) {}

  private:
    void Apply(const std::string& text);
    Subscription fetchSub_;
};

class IAP_SimplePackConfigurable : public IAP_PackConfigurableGeneric {};

class IAP_PackWithNoAdsConfigurable : public IAP_PackConfigurableGeneric {
  public:
    // Announces the code of every taken pack; the pack of that code gives its ad-free days.
    Optional<StringEvent> _onPurchaseSucceeded{"_onPurchaseSucceeded"};
    // Heard by NoAdsHandler.AddDaysWithNoAds.
    Optional<IntEvent> _daysWithNoAdsAwarded{"_daysWithNoAdsAwarded"};
    int daysNoAds = 0;

    void AwardRewards() override;
    void PurchaseSucceeded(const std::string& code);
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void ApplyExtra(const PackData& data) override { daysNoAds = data.daysNoAds; }

  private:
    Subscription purchaseSub_;
};

class IAP_PackWithNoAdsConfigurableKestro : public IAP_PackWithNoAdsConfigurable {
  public:
    int morePercentage = 0;
    int rollsBalanceMin = 0;
    int rollsBalanceMax = 0;

  protected:
    void ApplyExtra(const PackData& data) override;
};

}  // namespace kestro
