#include "monetisation/IAP_BuyButtonPack.h"

#include "economy/Item.h"
#include "economy/Items.h"
#include "economy/Resource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/UI_AnimatedRewardGranter.h"
#include "economy/UI_RewardCollectionBase.h"
#include "foundation/FailSoft.h"
#include "foundation/ProcessesVariable.h"
#include "monetisation/IAPSystem_Pack.h"
#include "monetisation/UI_IAPPack.h"

namespace kestro {

// One press, from the store's question to the last fly-in's landing. Its callbacks may outlive the
// button (a screen torn down mid-flight): it holds only assets, which outlive every scene.
struct IAP_BuyButtonBase::Purchase {
    ProcessesVariable* blocker = nullptr;
    ResourcesCollectionHandler* display = nullptr;
    SimpleEvent* hideLoading = nullptr;
    std::weak_ptr<const void> buttonAlive;
    IAP_BuyButtonBase* button = nullptr;
    bool answered = false;
    bool released = false;

    // The input block ends once, whatever ends the purchase.
    void Release() {
        if (released) return;
        released = true;
        if (blocker) blocker->RemoveProcess(kProcessName);
    }
};

namespace {
// The collection animation of a currency, when its item has one that flies now.
UI_RewardCollectionBase* FlightOf(Items& items, Resource& currency) {
    auto* item = dynamic_cast<ItemResource*>(items.GetItem(items.GetItemResourceKey(&currency)));
    UI_RewardCollectionBase* collection =
        item ? static_cast<UI_RewardCollectionBase*>(item->rewardCollectionBase) : nullptr;
    return collection && collection->Flies() ? collection : nullptr;
}

}  // namespace

void IAP_BuyButtonBase::Awake() {
    _iapPack = GetNode().GetComponentInParent<UI_IAPPack>(true);
}

void IAP_BuyButtonBase::OnDestroy() {
    // A button gone before the store answered leaves no block behind: the answer still grants.
    if (purchase_ && !purchase_->answered) purchase_->Release();
}

IAPSystem_Pack* IAP_BuyButtonBase::Pack() {
    return _iapPack ? static_cast<IAPSystem_Pack*>(_iapPack->pack) : nullptr;
}

bool IAP_BuyButtonBase::Waiting() const {
    return purchase_ && !purchase_->released;
}

void IAP_BuyButtonBase::OnButtonClick() {
    IAPSystem_Pack* pack = Pack();
    if (KESTRO_FAIL_SOFT(!pack, *this)) return;
    if (Waiting()) return;  // one question to the store at a time
    _onShowIngameLoading->Invoke();
    auto purchase = std::make_shared<Purchase>();
    purchase->blocker = _globalInputBlocked;
    purchase->display = _resourcesCollectionHandler;
    purchase->hideLoading = _onHideIngameLoading;
    purchase->buttonAlive = Life().Watch();
    purchase->button = this;
    purchase->blocker->AddProcess(kProcessName);
    purchase_ = purchase;
    Items* items = _items;
    _iapSystem->Buy(
        *pack,
        [purchase](const engine::PurchaseResult& result, const PackGrant* grant) {
            purchase->answered = true;
            if (!purchase->buttonAlive.expired()) {
                purchase->button->Answered(result, grant);
                return;
            }
            // The button went first: the grant stands, the display shows the real balances.
            purchase->hideLoading->Invoke();
            if (grant && purchase->display)
                for (const auto& line : grant->lines)
                    purchase->display->SetAnimationInProgress(*line.currency, false);
            purchase->Release();
        },
        [purchase, items](IAPSystem_Pack& bought) {
            // The bar keeps the old balance of each currency that flies in, and counts it up as it lands.
            for (const auto& line : bought.Rewards()) {
                if (!line.resource || !FlightOf(*items, *line.resource)) continue;
                purchase->display->SetAnimationInProgress(*line.resource, true);
                purchase->display->SetDisplayValue(*line.resource, line.resource->Value());
            }
        });
}

void IAP_BuyButtonBase::Answered(const engine::PurchaseResult& result, const PackGrant* grant) {
    _onHideIngameLoading->Invoke();
    if (grant) {
        PurchaseSucceeded(*grant);
        return;
    }
    if (result.outcome == engine::PurchaseOutcome::Failed) {
        SimpleEvent* close = _onCloseGenericPopup;
        _onOpenGenericPopup->Invoke("purchase_failed_title", "purchase_failed",
                                    {GenericPopupButton(
                                        "ok", [close] { close->Invoke(); }, GenericButtonColor::Green)});
    }
    // Cancelled, failed, pending, or a confirmation that granted nothing now: the block ends here.
    purchase_->Release();
}

void IAP_BuyButtonBase::PurchaseSucceeded(const PackGrant& grant) {
    PlayAnimation(grant);
}

void IAP_BuyButtonBase::PlayAnimation(const PackGrant& grant) {
    // Each currency flies after the one before it has landed, from its own anchor (the button when it
    // has none); a currency that does not fly shows its real balance when its turn comes.
    struct Line {
        Resource* currency;
        engine::Vec2 start;
        int amount;
    };
    auto lines = std::make_shared<std::vector<Line>>();
    const engine::Vec2 from = GetNode().rect.WorldCenter();
    for (const auto& line : grant.lines) {
        engine::Vec2 start = from;
        if (auto it = _startPositions.find(line.currency); it != _startPositions.end() && it->second)
            start = it->second->rect.WorldCenter();
        lines->push_back({line.currency, start, line.amount});
    }
    auto purchase = purchase_;
    Items* items = _items;
    auto alive = Life().Watch();
    // The next line's step; a flight's landing holds the only strong reference to it.
    auto step = std::make_shared<std::function<void(size_t)>>();
    std::weak_ptr<std::function<void(size_t)>> self = step;
    *step = [purchase, items, lines, alive, self, this](size_t i) {
        for (; i < lines->size(); ++i) {
            Resource& currency = *(*lines)[i].currency;
            UI_RewardCollectionBase* flight = FlightOf(*items, currency);
            if (!flight) {
                purchase->display->SetAnimationInProgress(currency, false);
                continue;
            }
            const int amount = (*lines)[i].amount;
            ResourcesCollectionHandler* display = purchase->display;
            auto progress = [display, &currency, amount](float p) {
                if (display->IsAnimationInProgress(currency))
                    display->SetDisplayValue(currency,
                                             UI_AnimatedRewardGranter::CountedValue(currency.Value(), amount, p));
            };
            auto next = self.lock();
            flight->OnCollected(
                (*lines)[i].start,
                [display, &currency, next, i] {
                    display->SetAnimationInProgress(currency, false);
                    (*next)(i + 1);
                },
                progress);
            return;
        }
        purchase->Release();
        if (!alive.expired()) OnAnimationCompleted();
    };
    (*step)(0);
}

void IAP_BuyButtonBase::OnAnimationCompleted() {}

}  // namespace kestro
