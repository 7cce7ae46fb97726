/*
 * Credits reward lines to their currencies at once and then animates them, holding each displayed
 * balance back so that it counts up as the lines arrive. A request event starts Serve, which
 * awaits GrantRewards and then runs the requester's callback. Each line either flies through its
 * item's collection or gets a big icon from AnimateIcon, and both ways end in Grant::Landed. The
 * shared Grant counts these landings, and the last one unblocks input and completes the task.
 */
#include "economy/UI_AnimatedRewardGranter.h"

#include <algorithm>
#include <cmath>

#include "economy/CurrencyGrant.h"
#include "economy/CurrencyIcons.h"
#include "economy/Item.h"
#include "economy/Resource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/ResourcesPositionsReference.h"
#include "economy/UI_ResourceItem.h"
#include "economy/UI_RewardCollectionBase.h"
#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/FailSoft.h"
#include "foundation/GameContext.h"
#include "foundation/ProcessesVariable.h"

namespace kestro {

// Shared by the grant's callbacks, which may run after the granter's node is gone (a screen torn down
// mid-flight): it holds only assets, which outlive every scene.
struct UI_AnimatedRewardGranter::Grant {
    engine::TaskCompletionSource<void> done;
    ResourcesCollectionHandler* display = nullptr;
    ProcessesVariable* blocker = nullptr;
    int* granting = nullptr;  // cleared when the granter goes first
    std::weak_ptr<const void> granterAlive;
    int pending = 1;  // the lines in flight, plus the start itself until every line has begun
    // Lines of each currency still in flight: its displayed value is held until the last one lands.
    std::map<Resource*, int> inFlight;

    explicit Grant(engine::TaskScheduler& tasks) : done(tasks) {}

    // Called once for each line begun and once with null for the start itself. Two coin lines make
    // pending 1 + 2 = 3: the first landing leaves the coins' display held, the second releases it,
    // and the last of the three calls ends the grant.
    void Landed(Resource* currency) {
        if (currency && --inFlight[currency] == 0 && display)
            display->SetAnimationInProgress(*currency, false);
        if (--pending > 0) return;
        // Input is unblocked and the granter's count lowered before the task completes, so whoever
        // awaits it resumes with this grant fully wound up.
        if (blocker) blocker->RemoveProcess(kProcessName);
        if (!granterAlive.expired() && granting) --*granting;
        done.TrySetResult();
    }
};

void UI_AnimatedRewardGranter::OnEnable() {
    if (_onGrantRequest)
        requestSub_ = _onGrantRequest->Subscribe([this](const RewardGrantRequest& request) {
            // Serve takes the request by value, so the coroutine owns a copy and does not rely on
            // the event's reference once it has suspended.
            scope_.Run(Serve(request), [this](std::string_view what) {
                if (_items) _items->Context().logging.Kestro().Error("reward grant: " + std::string(what));
            });
        });
}

void UI_AnimatedRewardGranter::OnDisable() {
    requestSub_.Reset();
}

engine::Task<void> UI_AnimatedRewardGranter::Serve(RewardGrantRequest request) {
    if (!request.record) {
        if (_items)
            _items->Context().logging.Kestro().Error("reward grant from \"" + request.source +
                                                     "\" without a record: refused");
        co_return;
    }
    co_await GrantRewards(request.rewards, request.source, *request.record);
    if (request.onGranted) request.onGranted();
}

// With finalBalance 150, amount 50 and progress 0.5 the result is 100 + 25 = 125. Halves round to
// even in the default rounding mode, so an amount of 5 at 0.5 adds 2. The clamp keeps a progress
// above 1 from counting past finalBalance.
int UI_AnimatedRewardGranter::CountedValue(int finalBalance, int amount, float progress) {
    const double p = std::clamp(double(progress), 0.0, 1.0);
    return finalBalance - amount + int(std::nearbyint(p * amount));
}

// A plain function, not a coroutine: the lines are credited before it returns, and the task only
// covers the animations. `rewards` is therefore read during the call alone.
engine::Task<void> UI_AnimatedRewardGranter::GrantRewards(const std::vector<ItemEntry>& rewards,
                                                          const std::string& source, IntVariable& record) {
    engine::TaskScheduler& tasks = record.Context().tasks;
    auto grant = std::make_shared<Grant>(tasks);
    engine::Task<void> result = grant->done.Task();
    grant->display = _resourcesCollectionHandler;
    grant->blocker = _globalInputBlocker;
    grant->granting = &granting_;
    grant->granterAlive = Life().Watch();
    ++granting_;
    // Paired with the single RemoveProcess in Landed. Each line counted below must land exactly
    // once, or input stays blocked and the task does not complete.
    if (grant->blocker) grant->blocker->AddProcess(kProcessName);

    const engine::Vec2 from = _origin ? _origin->rect.WorldCenter() : engine::Vec2{};
    std::map<Resource*, int> finalBalance;
    for (const ItemEntry& line : rewards) {
        auto* item = _items ? dynamic_cast<ItemResource*>(_items->GetItem(line.item)) : nullptr;
        Resource* currency = item ? static_cast<Resource*>(item->variable) : nullptr;
        if (!currency) {
            record.Context().logging.Kestro().Error(
                "UI_AnimatedRewardGranter: the line \"" + line.item + "\" names no currency; skipped",
                LogSeverity::Warning);
            continue;
        }
        // The registry's item of the currency draws and flies it.
        if (auto* own = dynamic_cast<ItemResource*>(_items->GetItem(_items->GetItemResourceKey(currency))))
            item = own;
        // The starting balance is kept only from a currency's first line; for later lines
        // try_emplace leaves the entry alone. With 100 coins and lines of 50 and 20, lineFinal is
        // 150 and then 170, so the first counts 100 to 150 and the second 150 to 170.
        auto [it, first] = finalBalance.try_emplace(currency, currency->Value());
        it->second += line.amount;
        const int lineFinal = it->second;
        // The display is held before the credit, so that the counter does not show the new balance
        // ahead of the animation. The first line then sets it to the balance from before the
        // grant.
        if (grant->display) grant->display->SetAnimationInProgress(*currency, true);
        if (first && grant->display) grant->display->SetDisplayValue(*currency, lineFinal - line.amount);
        // Counted before the animation starts, so that a landing reported immediately still finds
        // its line.
        ++grant->inFlight[currency];
        ++grant->pending;
        if (_currencyGrant)
            _currencyGrant->Credit(*currency, line.amount, source, record);
        else
            currency->Award(line.amount, source);

        UI_RewardCollectionBase* collection = item->rewardCollectionBase;
        if (collection && collection->Flies()) {
            // Captures no `this`, because the fly-in can outlast the granter. The in-progress
            // check drops calls that come after the currency's display was released.
            auto progress = [display = grant->display, currency, lineFinal, amount = line.amount](float p) {
                if (display && display->IsAnimationInProgress(*currency))
                    display->SetDisplayValue(*currency, CountedValue(lineFinal, amount, p));
            };
            collection->OnCollected(
                from, [grant, currency] { grant->Landed(currency); }, progress);
        } else {
            AnimateIcon(grant, *item, *currency);
        }
    }
    // Gives up the start's own count. If the list is empty or every line was skipped, pending goes
    // from 1 to 0 and the grant ends here.
    grant->Landed(nullptr);
    return result;
}

void UI_AnimatedRewardGranter::AnimateIcon(const std::shared_ptr<Grant>& grant, ItemResource& item,
                                           Resource& currency) {
    engine::Scene* scene = GetScene();
    if (KESTRO_FAIL_SOFT(!scene || !_origin || !_icons, *this)) {
        // The line is already credited and counted, so it has to land even without an icon for the
        // grant to end.
        grant->Landed(&currency);
        return;
    }
    engine::Node& origin = *_origin;
    UI_ResourceItem& view =
        UI_ResourceItem::Build(origin, "RewardIcon_" + item.itemName, *_icons, _localizationSystem);
    view.SetIcon(_icons->Find(item.iconSprite), false);
    engine::Node& icon = view.GetNode();
    icon.rect.anchoredPosition = {0, 0};
    scene->UpdateLayout();

    // Targets in the origin's own space: the screen's centre for the pop, the counter for the landing
    // (the screen's centre when no counter is on screen).
    bool ok = true;
    // A transform without an inverse, such as one scaled to zero, leaves no way to convert the
    // targets; both then become the zero position.
    const engine::Affine2 toLocal = origin.rect.World().Inverse(&ok);
    const engine::Vec2 screenCentre = scene->ScreenSize() * 0.5f;
    const engine::Vec2 anchorWorld = _resourcesPositionsReference
                                         ? _resourcesPositionsReference->Find(currency).value_or(screenCentre)
                                         : screenCentre;
    const engine::Vec2 centre = ok ? toLocal.Apply(screenCentre) : engine::Vec2{};
    const engine::Vec2 anchor = ok ? toLocal.Apply(anchorWorld) : engine::Vec2{};

    engine::TweenManager& tweens = scene->Tweens();
    auto eased = [](engine::TweenPtr t, engine::Ease ease) {
        t->SetEase(ease);
        return t;
    };
    // The icon pops up at the centre, waits, spins or shakes, waits again and shrinks into the
    // counter. Each Join runs alongside the tween appended just before it, so position and scale
    // change together.
    auto sequence = tweens.CreateSequence();
    sequence->SetLink(icon);
    sequence->Append(eased(engine::TweenAnchorPos(tweens, icon, centre, _scaleUpDuration), _scaleDownCurve));
    sequence->Join(eased(engine::TweenScale(tweens, icon, 3.0f, _scaleUpDuration), _scaleUpCurve));
    sequence->AppendInterval(0.5f);
    const bool spins = _wheelspinResource && &item == static_cast<ItemResource*>(_wheelspinResource);
    if (spins)
        sequence->Append(engine::TweenRotation(tweens, icon, 360.0f, 0.5f));
    else
        sequence->Append(engine::PunchRotation(tweens, icon, 90.0f, 0.66f, 10, 0.2f));
    sequence->SetEase(engine::Ease::InOutQuad);
    sequence->AppendInterval(1.0f);
    sequence->Append(
        eased(engine::TweenAnchorPos(tweens, icon, anchor, _scaleDownDuration), _scaleDownCurve));
    sequence->Join(eased(engine::TweenScale(tweens, icon, 0.0f, _scaleDownDuration), _scaleDownCurve));
    // Pads the final flight to one second: a duration of 0.4 adds 0.6, and one of 1.5 adds
    // nothing, since the max rules out a negative interval.
    sequence->AppendInterval(std::max(0.0f, 1.0f - _scaleDownDuration));
    engine::NodeRef iconRef(&icon);
    // The icon may be gone by now, so it is reached through a NodeRef, and the scene is used only
    // if the icon still exists. The landing is reported either way.
    sequence->OnComplete([grant, &currency, iconRef, scene] {
        if (engine::Node* n = iconRef.Get()) scene->Destroy(*n);
        grant->Landed(&currency);
    });
}

}  // namespace kestro
