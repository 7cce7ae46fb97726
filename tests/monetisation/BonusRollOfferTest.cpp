// The bonus-roll offer: which state the button shows over every branch, the day thresholds just before
// and at each edge, what is asked of the ad window and when, and what a tap does.
#include <gtest/gtest.h>

#include <optional>

#include "monetisation/BonusRollOffer.h"

namespace kestro::testing {
namespace {

using State = BonusRollOffer::State;
using Action = BonusRollOffer::TapAction;
constexpr int64_t kDay = BonusRollOffer::kSecondsPerDay;
constexpr int64_t kNow = 1767225600;

// What the offer answers: the ad (in the normal button or the high-revenue one), the price refused
// before the ad window is asked or because the window is full, or the free roll (which never asks it).
enum class Outcome { Ad, HighCpmAd, Price, PriceWindowFull, Free };

struct OfferCase {
    const char* name;
    int balance = 0;
    bool free = false;
    bool withAd = true;
    bool highCpmOn = false;
    bool highCpmLoaded = false;
    bool canWatch = true;
    int64_t sinceFirstOpen = 30 * kDay;  // seconds from the first open to now
    int daysPlayed = 0;
    std::optional<int64_t> sinceLastPurchase = std::nullopt;  // none: no purchases
    int daysLastPurchase = 0;
    Outcome outcome = Outcome::Ad;
};

BonusRollOffer::Facts FactsOf(const OfferCase& c, int& windowAsks) {
    BonusRollOffer::Facts f;
    f.diceBalance = c.balance;
    f.freeBonusRoll = c.free;
    f.withAdActive = c.withAd;
    f.highCpmActive = c.highCpmOn;
    f.now = kNow;
    f.firstOpen = kNow - c.sinceFirstOpen;
    f.daysPlayed = c.daysPlayed;
    if (c.sinceLastPurchase) f.lastPurchase = kNow - *c.sinceLastPurchase;
    f.daysLastPurchase = c.daysLastPurchase;
    f.canWatchAd = [&windowAsks, can = c.canWatch] {
        ++windowAsks;
        return can;
    };
    f.highCpmAdLoaded = [loaded = c.highCpmLoaded] { return loaded; };
    return f;
}

TEST(BonusRollOfferTest, ShowsFreeThenAdThenPriceWithTheDayThresholdsAtTheirEdges) {
    using O = Outcome;
    const OfferCase cases[] = {
        {.name = "no dice, every ad condition met"},
        {.name = "a die in stock: the price", .balance = 1, .outcome = O::Price},
        {.name = "a debt counts as stock", .balance = -1, .outcome = O::Price},
        {.name = "free wins over dice in stock", .balance = 3, .free = true, .outcome = O::Free},
        {.name = "free wins over the ad", .free = true, .outcome = O::Free},
        {.name = "the ad variant off", .withAd = false, .outcome = O::Price},
        {.name = "the ad window full", .canWatch = false, .outcome = O::PriceWindowFull},
        {.name = "high-revenue ad loaded, variant on",
         .highCpmOn = true,
         .highCpmLoaded = true,
         .outcome = O::HighCpmAd},
        {.name = "high-revenue ad loaded, variant off", .highCpmLoaded = true},
        {.name = "variant on, no high-revenue ad loaded", .highCpmOn = true},
        // Days since the first open, against a threshold of 3.
        {.name = "a second before 3 days played",
         .sinceFirstOpen = 3 * kDay - 1,
         .daysPlayed = 3,
         .outcome = O::Price},
        {.name = "3 days played exactly", .sinceFirstOpen = 3 * kDay, .daysPlayed = 3},
        {.name = "first opened a second ahead truncates to 0 days", .sinceFirstOpen = -1},
        {.name = "first opened a day ahead", .sinceFirstOpen = -kDay, .outcome = O::Price},
        // Days since the last purchase, against a threshold of 7.
        {.name = "a second before 7 days since the purchase",
         .sinceLastPurchase = 7 * kDay - 1,
         .daysLastPurchase = 7,
         .outcome = O::Price},
        {.name = "7 days since the purchase exactly", .sinceLastPurchase = 7 * kDay, .daysLastPurchase = 7},
        {.name = "no purchases: the purchase threshold does not apply", .daysLastPurchase = 7},
        {.name = "a purchase just now with no purchase threshold", .sinceLastPurchase = 0},
        {.name = "played long enough but bought too recently",
         .sinceFirstOpen = 10 * kDay,
         .daysPlayed = 3,
         .sinceLastPurchase = kDay,
         .daysLastPurchase = 2,
         .outcome = O::Price},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        int windowAsks = 0;
        const BonusRollOffer offer(FactsOf(c, windowAsks));
        const BonusRollOffer::View view = offer.Shown();
        const State state = c.outcome == O::Free                              ? State::Free
                            : c.outcome == O::Ad || c.outcome == O::HighCpmAd ? State::Ad
                                                                              : State::Price;
        EXPECT_EQ(view.state, state);
        EXPECT_EQ(view.highCpm, c.outcome == O::HighCpmAd);
        // Asking prunes the ad window: only once every earlier condition holds, and once per answer.
        const bool asks = c.outcome == O::Ad || c.outcome == O::HighCpmAd || c.outcome == O::PriceWindowFull;
        EXPECT_EQ(windowAsks, asks ? 1 : 0);
        if (c.outcome == O::Free) continue;  // the ad's conditions are not what these rows are about
        EXPECT_EQ(offer.AdBonusRollAvailable(), state == State::Ad);
    }
}

TEST(BonusRollOfferTest, WithoutAnAdWindowOrAnAdFrontEndNoAdIsOffered) {
    BonusRollOffer::Facts facts;
    facts.withAdActive = true;
    facts.highCpmActive = true;
    EXPECT_EQ(BonusRollOffer(facts).Shown().state, State::Price);
    facts.canWatchAd = [] { return true; };
    const BonusRollOffer::View view = BonusRollOffer(facts).Shown();
    EXPECT_EQ(view.state, State::Ad);
    EXPECT_FALSE(view.highCpm);
}

TEST(BonusRollOfferTest, ATapBuysTakesFreeOrShowsTheAdOfTheButtonTapped) {
    struct Case {
        State shown;
        int balance;
        bool isHighCPM;
        Action action;
        const char* placement;
    } cases[] = {
        {State::Price, 0, false, Action::OpenShop, nullptr},
        {State::Price, -2, false, Action::OpenShop, nullptr},
        {State::Price, 1, false, Action::SpendDieAndRoll, nullptr},
        {State::Free, 0, false, Action::TakeFreeAndRoll, nullptr},
        {State::Free, 5, true, Action::TakeFreeAndRoll, nullptr},
        {State::Ad, 0, false, Action::ShowRewardedAd, "bonus_roll"},
        {State::Ad, 0, true, Action::ShowRewardedAd, "bonus_roll_high_cpm"},
        {State::Ad, 4, false, Action::ShowRewardedAd, "bonus_roll"},  // the state shown decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.shown)) + " balance " + std::to_string(c.balance) +
                     (c.isHighCPM ? " high" : ""));
        const BonusRollOffer::Tap tap = BonusRollOffer::OnTap(c.shown, c.balance, c.isHighCPM);
        EXPECT_EQ(tap.action, c.action);
        if (c.placement)
            EXPECT_STREQ(tap.adPlacement, c.placement);
        else
            EXPECT_EQ(tap.adPlacement, nullptr);
    }
    EXPECT_EQ(BonusRollOffer::SpendSource("bot"), "bonus_roll_bot");
}

}  // namespace
}  // namespace kestro::testing
