/*
 * Turns a remote-config text into a pack's contents and gives those contents out when a purchase
 * is confirmed. Sync fetches the text, ParsePackData checks it into a PackData, and Apply copies
 * that into the pack. Granting takes two routes: InstantAwardItems credits the currency lines and
 * the no-ads flag directly, while ad-free days follow from the purchase event whose code matches
 * the pack.
 */
#include "monetisation/IAPSystem_Pack.h"

#include <cmath>

#include "economy/Item.h"
#include "economy/Items.h"
#include "economy/Resource.h"
#include "engine/EngineLog.h"
#include "engine/Json.h"
#include "foundation/GameContext.h"
#include "monetisation/IAPSystem.h"

namespace kestro {

namespace {

// An absent or null member counts as read and leaves `out` at the caller's default; only a present
// value of another type gives false. ReadText and ReadFloat keep the same rule.
bool ReadBool(const engine::Json& doc, const char* name, bool& out) {
    auto it = doc.find(name);
    if (it == doc.end() || it->is_null()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

bool ReadText(const engine::Json& doc, const char* name, std::string& out) {
    auto it = doc.find(name);
    if (it == doc.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// The integer reader reports by throwing. Catching here gives the same true/false answer as the
// other helpers, so ParsePackData can name the member at fault.
bool ReadInt(const engine::Json& doc, const char* name, int& out) {
    try {
        engine::ReadJsonIntegerMember(doc, name, out);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ReadFloat(const engine::Json& doc, const char* name, float& out) {
    auto it = doc.find(name);
    if (it == doc.end() || it->is_null()) return true;
    if (!it->is_number()) return false;
    double v = it->get<double>();
    // Tested while still a double: 1e300 is finite there but outside float's range, where the
    // conversion below would be undefined. Negative numbers pass, as the priceEUR default of -1 is
    // one.
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return false;
    out = float(v);
    return true;
}

}  // namespace

void InventorySystem_Pack::SetData(std::string code, std::string locale, bool noAds,
                                   std::vector<ResourceReward> rewards) {
    _code = std::move(code);
    _locale = std::move(locale);
    _noAds = noAds;
    _rewards = std::move(rewards);
}

std::string IAPSystem_Pack::LocalizedPriceString() const {
    return iapSystem->LocalizedPriceString(Code());
}

// Lines are not summed: a currency listed as 50 and again as 20 answers 50 here, while
// InstantAwardItems credits both lines.
int IAPSystem_Pack::AmountOf(const Resource& currency) const {
    for (const auto& line : Rewards())
        if (line.resource == &currency) return line.amount;
    return 0;
}

// Keeps no memory of earlier calls, so each call credits again. IAPSystem::Confirm calls it only
// for a transaction not yet marked granted, and saves afterwards.
void IAPSystem_Pack::InstantAwardItems(const std::string& source) {
    for (const auto& line : Rewards())
        if (line.resource) line.resource->Award(line.amount, source);
    if (NoAds()) iapSystem->SetBoughtNoAds();
}

// Everything is gathered in a local PackData and moved to `out` as the last step, so a false
// return leaves the caller's copy untouched.
bool ParsePackData(const std::string& text, Items& items, PackData& out, std::string& why) {
    // Measured before parsing, so an oversized text costs no parse: 16384 bytes pass, 16385 do
    // not.
    if (text.size() > kMaxPackText) {
        why = "the text is longer than " + std::to_string(kMaxPackText) + " characters";
        return false;
    }
    auto doc = engine::ParseJson(text, &why);
    if (!doc) return false;
    if (!doc->is_object()) {
        why = "not an object";
        return false;
    }
    PackData data;
    struct Member {
        const char* name;
        bool ok;
    };
    // The initialisers run in order and fill `data` as they go; the loop below then looks at the
    // results. With both "order" and "code" mistyped, `why` names "order".
    const Member members[] = {
        {"order", ReadInt(*doc, "order", data.order)},
        {"active", ReadBool(*doc, "active", data.active)},
        {"type", ReadInt(*doc, "type", data.type)},
        {"code", ReadText(*doc, "code", data.code)},
        {"locale", ReadText(*doc, "locale", data.locale)},
        {"priceUSD", ReadFloat(*doc, "priceUSD", data.priceUSD)},
        {"priceEUR", ReadFloat(*doc, "priceEUR", data.priceEUR)},
        {"noAds", ReadBool(*doc, "noAds", data.noAds)},
        {"more_percentage", ReadInt(*doc, "more_percentage", data.morePercentage)},
        {"rolls_balance_min", ReadInt(*doc, "rolls_balance_min", data.rollsBalanceMin)},
        {"rolls_balance_max", ReadInt(*doc, "rolls_balance_max", data.rollsBalanceMax)},
        {"daysNoAds", ReadInt(*doc, "daysNoAds", data.daysNoAds)},
    };
    for (const Member& m : members)
        if (!m.ok) {
            why = std::string("\"") + m.name + "\" has the wrong type";
            return false;
        }
    // Missing or null rewards are valid and give a pack without currency lines, such as one that
    // only removes ads.
    if (auto it = doc->find("rewards"); it != doc->end() && !it->is_null()) {
        if (!it->is_array()) {
            why = "\"rewards\" is not a list";
            return false;
        }
        if (it->size() > kMaxPackLines) {
            why = std::to_string(it->size()) + " reward lines, more than " + std::to_string(kMaxPackLines);
            return false;
        }
        for (const engine::Json& entry : *it) {
            PackData::Line line;
            // A missing amount passes this test as 0; a missing item passes as an empty name and
            // goes on to the registry lookup.
            if (!entry.is_object() || !ReadText(entry, "item", line.item) ||
                !ReadInt(entry, "amount", line.amount)) {
                why = "a reward line is not {\"item\": text, \"amount\": whole number}";
                return false;
            }
            // The cast gives null both for an unknown name and for an item of another kind. Apply
            // relies on this check for its unchecked cast.
            if (!dynamic_cast<ItemResource*>(items.GetItem(line.item))) {
                why = "the reward line \"" + line.item + "\" names no currency item";
                return false;
            }
            if (line.amount < 0 || line.amount > kMaxPackAmount) {
                why = "the amount " + std::to_string(line.amount) + " of " + line.item + " is outside 0 to " +
                      std::to_string(kMaxPackAmount);
                return false;
            }
            data.rewards.push_back(std::move(line));
        }
    }
    out = std::move(data);
    return true;
}

// Syncs at once to pick up a text that is already there, then again on each fetch event, whatever
// bool it carries.
void IAP_PackConfigurableGeneric::OnEnable() {
    IAPSystem_Pack::OnEnable();
    Sync();
    if (_onFetch) fetchSub_ = _onFetch->Subscribe([this](const bool&) { Sync(); });
}

void IAP_PackConfigurableGeneric::OnDisable() {
    fetchSub_.Reset();
    IAPSystem_Pack::OnDisable();
}

void IAP_PackConfigurableGeneric::Sync() {
    auto text = RemoteConfigText(*this, configName);
    if (text && !text->empty()) Apply(*text);
}

// A good document replaces the earlier one instead of merging with it: if daysNoAds was 7 and the
// new text omits it, it returns to 0.
void IAP_PackConfigurableGeneric::Apply(const std::string& text) {
    PackData data;
    std::string why;
    if (!_items || !ParsePackData(text, *_items, data, why)) {
        if (!_items) why = "no item registry to check the lines against";
        // A bad document leaves the whole pack as it was: never half a pack.
        LogBadOverrideValue(*this, configName, text, why);
        return;
    }
    _active = data.active;
    _type = data.type;
    // With priceUSD 4.99 and no priceEUR, the default of -1 makes both prices 4.99. An explicit 0
    // is kept as 0.
    _priceEUR = data.priceEUR >= 0 ? data.priceEUR : data.priceUSD;
    _priceUSD = data.priceUSD;
    std::vector<InventorySystem_Pack::ResourceReward> lines;
    for (const PackData::Line& line : data.rewards) {
        auto* item = static_cast<ItemResource*>(_items->GetItem(line.item));
        lines.push_back({item->variable, line.amount});
    }
    pack.SetData(data.code, data.locale, data.noAds, std::move(lines));
    // Runs last, so an override finds the new code, prices and rewards already in place.
    ApplyExtra(data);
}

void IAP_PackWithNoAdsConfigurable::OnEnable() {
    IAP_PackConfigurableGeneric::OnEnable();
    if (_onPurchaseSucceeded)
        purchaseSub_ =
            _onPurchaseSucceeded->Subscribe([this](const std::string& code) { PurchaseSucceeded(code); });
}

// The callback captures `this`, so the subscription ends before the base class shuts down.
void IAP_PackWithNoAdsConfigurable::OnDisable() {
    purchaseSub_.Reset();
    IAP_PackConfigurableGeneric::OnDisable();
}

// The event carries the code of whichever pack was bought, so each listening pack must compare it
// with its own.
void IAP_PackWithNoAdsConfigurable::PurchaseSucceeded(const std::string& code) {
    if (code == Code()) AwardRewards();
}

void IAP_PackWithNoAdsConfigurable::AwardRewards() {
    // Zero is the default for a pack without ad-free days, so this returns without a warning.
    if (daysNoAds <= 0) return;
    if (!_daysWithNoAdsAwarded) {
        Context().logging.Kestro().Error(
            "IAP_PackWithNoAdsConfigurable " + name + ": no ad-free-days event; the pack's days are lost",
            LogSeverity::Warning);
        return;
    }
    _daysWithNoAdsAwarded->Invoke(daysNoAds);
}

// The base call stores daysNoAds; without it AwardRewards would not see the document's days.
void IAP_PackWithNoAdsConfigurableKestro::ApplyExtra(const PackData& data) {
    IAP_PackWithNoAdsConfigurable::ApplyExtra(data);
    morePercentage = data.morePercentage;
    rollsBalanceMin = data.rollsBalanceMin;
    rollsBalanceMax = data.rollsBalanceMax;
}

}  // namespace kestro
