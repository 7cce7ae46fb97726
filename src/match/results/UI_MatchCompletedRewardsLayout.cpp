/*
 * Shows the match's reward lines in pooled containers, doubles a container after a rewarded ad and
 * reveals the row step by step. ActivateAnimation returns the previous views to their pools and
 * builds one record per container; those records are the state the reveal and the doubling share.
 * Containers start at scale zero, and PlayAnimation or CompleteAnimation brings them to full size.
 * A tap on a double button goes from the container to the layout, which blocks input during the ad
 * and then doubles each view in that container's record.
 */
#include "match/results/UI_MatchCompletedRewardsLayout.h"

#include "economy/CurrencyGrant.h"
#include "economy/Item.h"
#include "economy/Items.h"
#include "economy/KestroResource.h"
#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/GameContext.h"
#include "foundation/ProcessesVariable.h"
#include "match/results/MatchCompletedRewardsHandler.h"
#include "match/results/UI_MatchCompletedAnimation.h"
#include "match/results/UI_ProgressBarAnimation.h"
#include "monetisation/RewardedAdsHandler.h"

namespace kestro {

// A zero or negative amount is also refused, so neither the currency nor the doubling record is
// touched for it.
bool CreditDouble(Items& items, CurrencyGrant& grant, IntVariable& record, const Kestro::ItemEntry& line) {
    KestroResource* currency = line.KestroResource(items);
    if (!currency || line.amount <= 0) return false;
    grant.Credit(*currency, line.amount, UI_MatchCompletedRewardsLayout::kDoubleSource, record);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// One view

void UI_MatchCompletedReward::SetReward(const Kestro::ItemEntry& line, bool isTeamEvent) {
    ItemEntry = line;
    IsTeamEventReward = isTeamEvent;
    UpdateView();
}

void UI_MatchCompletedReward::UpdateView() {
    if (_itemIcon) {
        if (auto picture = _matchCompletedRewardsHandler->GetItemSprite(ItemEntry)) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = ItemEntry.item;
            sprite->image = picture;
            _itemIcon->sprite = sprite;
        }
    }
    _amountText->SetText("+" + std::to_string(ItemEntry.amount));
}

// Any earlier tween is killed first, so one view never runs two. A view without a glow still needs
// a tween, since Shown tests only whether one is held.
void UI_MatchCompletedReward::PlayAnimation() {
    if (tween_) tween_->Kill();
    tween_ = nullptr;
    if (!_glow) {
        tween_ = GetScene()->Tweens().Interval(1);  // a placeholder so Shown() answers
        tween_->SetLoops(-1);
        return;
    }
    // Starts each spin from the same angle. Linear easing and incremental loops carry one full
    // turn into the next without a jump or a pause.
    _glow->rect.rotation = 0;
    tween_ = engine::TweenRotation(GetScene()->Tweens(), *_glow, 360, _glowRotateDuration);
    tween_->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Incremental);
}

void UI_MatchCompletedReward::Double() {
    auto& tm = GetScene()->Tweens();
    auto seq = tm.CreateSequence();
    seq->Append(engine::TweenScale(tm, GetNode(), _doubleScaleUpValue, _doubleScaleUpDuration));
    // The figures change at the top of the pulse, so ItemEntry keeps the old amount until the
    // scale-up ends. A line of 20 then becomes 40 and shows "+40".
    seq->AppendCallback([this] {
        ItemEntry = Kestro::ItemEntry{ItemEntry.item, ItemEntry.amount * 2, 0};
        IsTeamEventReward = false;
        UpdateView();
    });
    seq->Append(engine::TweenScale(tm, GetNode(), 1, _doubleScaleDownDuration));
    seq->SetLink(GetNode());
}

engine::Vec3 UI_MatchCompletedReward::ResourcePosition() const {
    const engine::Node& icon = _itemIcon ? _itemIcon->GetNode() : GetNode();
    const engine::Vec2 p = icon.rect.WorldCenter();
    return {p.x, p.y, 0};
}

// Clearing the tween makes Shown false again, so a view reused from the pool gets its glow started
// anew.
void UI_MatchCompletedReward::OnDisable() {
    IsTeamEventReward = false;
    if (tween_) tween_->Kill();
    tween_ = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// One container

void UI_MatchCompletedRewardContainer::OnEnable() {
    // Containers are reused, so each enabling undoes what the last use left: a hidden button, or
    // one greyed and disabled by OnDouble.
    SetDoubleButtonVisible(true);
    _doubleButton->interactable = true;
    if (_doubleButtonImage) _doubleButtonImage->color = _greenButtonColor;
    click_ = _doubleButton->onClick.Add([this] { DoubleButtonPressed(); });
}

void UI_MatchCompletedRewardContainer::DoubleButtonPressed() {
    if (_rewardsLayout) _rewardsLayout->DoubleContainer(*this);
}

void UI_MatchCompletedRewardContainer::SetDoubleButtonVisible(bool visible) {
    _doubleButton->GetNode().SetActive(visible);
}

void UI_MatchCompletedRewardContainer::OnDouble() {
    if (_doubleButtonImage) _doubleButtonImage->color = _greyButtonColor;
    _doubleButton->interactable = false;
}

// ---------------------------------------------------------------------------------------------------
// The layout

void UI_MatchCompletedRewardsLayout::MakePools() {
    // Made at the first opening, not while the scene is still waking its nodes up.
    if (poolsReady_) return;
    poolsReady_ = true;
    // Everything is made and kept under the idle parent, which is switched off, so a new element is
    // wired before it first runs.
    _containersPool.parent = _rewardsParent;
    _containersPool.SetAmount(4)
        .SetExtendAmount(1)
        .SetInstantiateElementFunc([this] {
            // The back pointer is set as the container is made, since DoubleButtonPressed does
            // nothing without it.
            UI_MatchCompletedRewardContainer* c = _rewardContainerTemplate(*_rewardsParent);
            c->_rewardsLayout = this;
            return c;
        })
        .SetResetElementsWhenInstantiated(true)
        .Initialize();
    for (auto [pool, make] : {std::pair{&_smallRewardsPool, &_smallRewardTemplate},
                              std::pair{&_bigRewardsPool, &_bigRewardTemplate}}) {
        pool->parent = _rewardsParent;
        pool->SetAmount(2)
            .SetExtendAmount(1)
            .SetInstantiateElementFunc([this, make] { return (*make)(*_rewardsParent); })
            .SetResetElementsWhenInstantiated(true)
            .Initialize();
    }
}

ItemResource* UI_MatchCompletedRewardsLayout::ItemOf(const Kestro::ItemEntry& line) const {
    return line.Item(*_items);
}

bool UI_MatchCompletedRewardsLayout::IsSmallLine(const Kestro::ItemEntry& line) const {
    ItemResource* item = ItemOf(line);
    return item && (item == _coinsItem.get() || item == _diceItem.get());
}

// Puts the views of the previous opening back in their pools. The coin entry goes first because it
// points at one of those views. A record holds either small views or one big view, and each kind
// must return to its own pool.
void UI_MatchCompletedRewardsLayout::Release() {
    coinsReward_.reset();
    for (VisibleRewardData& record : _visibleRewards) {
        _containersPool.Release(record.container);
        for (UI_MatchCompletedReward* view : record.smallRewards) _smallRewardsPool.Release(view);
        if (record.smallRewards.empty() && record.bigReward) _bigRewardsPool.Release(record.bigReward);
    }
    _visibleRewards.clear();
}

UI_MatchCompletedRewardContainer* UI_MatchCompletedRewardsLayout::TakeContainer() {
    UI_MatchCompletedRewardContainer* container = _containersPool.Get();
    container->GetNode().SetParent(*_containersParent);
    // Placed last, so containers stand in the order in which they are taken, the group of small
    // lines first.
    container->GetNode().SetAsLastSibling();
    // Active but at scale zero: the container is enabled and can be filled, yet stays unseen until
    // the reveal scales it up.
    container->GetNode().rect.SetUniformScale(0);
    container->GetNode().SetActive(true);
    return container;
}

void UI_MatchCompletedRewardsLayout::SetReward(UI_MatchCompletedRewardContainer& container,
                                               UI_MatchCompletedReward& view, const Kestro::ItemEntry& line) {
    view.GetNode().SetParent(container.RewardsParent());
    // The view itself stays at full size, because the reveal scales only its container.
    view.GetNode().rect.SetUniformScale(1);
    view.GetNode().SetActive(true);
    view.SetReward(line, _matchCompletedRewardsHandler->IsTeamEventContributionItem(line));
    // Nothing is paid here: the match's completion credited every line.
    if (ItemOf(line) == _coinsItem.get() && !view.IsTeamEventReward) coinsReward_ = {{&view, line.amount}};
}

// Rebuilds the row from the match's lines. With coins, dice and one other item, the first two
// share a container of small views and the third gets a big view, which makes two records. With no
// lines it stops after the release, and HasRewards tells the reveal to show the other text.
void UI_MatchCompletedRewardsLayout::ActivateAnimation() {
    MakePools();
    _matchCompletedRewardsHandler->GrantRewards();
    Release();
    const std::vector<Kestro::ItemEntry>& rewards = _matchCompletedRewardsHandler->Rewards;
    hasRewards_ = !rewards.empty();
    if (!hasRewards_) return;
    std::vector<Kestro::ItemEntry> small;
    for (const auto& line : rewards)
        if (IsSmallLine(line)) small.push_back(line);
    // A lone coins or dice line is not grouped: it falls through to the loop below and gets a
    // container and a big view of its own.
    const bool grouped = small.size() >= 2;
    if (grouped) {
        VisibleRewardData record;
        record.container = TakeContainer();
        for (const auto& line : small) {
            UI_MatchCompletedReward* view = _smallRewardsPool.Get();
            SetReward(*record.container, *view, line);
            record.smallRewards.push_back(view);
        }
        _visibleRewards.push_back(std::move(record));
    }
    for (const auto& line : rewards) {
        if (grouped && IsSmallLine(line)) continue;
        VisibleRewardData record;
        record.container = TakeContainer();
        // The button can be hidden only after TakeContainer, because activating the container runs
        // OnEnable, which shows it again.
        if (_matchCompletedRewardsHandler->IsTeamEventContributionItem(line) &&
            !_matchCompletedRewardsHandler->CanDoubleTeamEventContribution())
            record.container->SetDoubleButtonVisible(false);
        record.bigReward = _bigRewardsPool.Get();
        SetReward(*record.container, *record.bigReward, line);
        _visibleRewards.push_back(std::move(record));
    }
}

void UI_MatchCompletedRewardsLayout::DoubleContainer(UI_MatchCompletedRewardContainer& container) {
    auto it = std::find_if(_visibleRewards.begin(), _visibleRewards.end(),
                           [&container](const VisibleRewardData& r) { return r.container == &container; });
    // A container that is not in the current records is ignored before input is blocked, so no
    // block is left behind.
    if (it == _visibleRewards.end()) return;
    _globalInputBlocked->AddProcess(kWaitProcess);
    UI_MatchCompletedRewardContainer* shown = &container;
    _rewardedAdsHandler->ShowRewardAd(
        kDoublePlacement,
        [this, shown] {
            // Looked up again because the row may have been rebuilt while the ad ran, which would
            // leave the earlier iterator invalid. The input block is lifted whether or not the
            // record is found.
            auto record = std::find_if(_visibleRewards.begin(), _visibleRewards.end(),
                                       [shown](const VisibleRewardData& r) { return r.container == shown; });
            if (record != _visibleRewards.end()) {
                // The button is disabled before the views are doubled, so this container cannot be
                // doubled a second time in this showing.
                shown->OnDouble();
                for (UI_MatchCompletedReward* view : record->Rewards())
                    if (view) DoubleReward(*view);
            }
            _globalInputBlocked->RemoveProcess(kWaitProcess);
        },
        [this] { OnDoubleFailed(); }, [this] { OnDoubleFailed(); });
}

void UI_MatchCompletedRewardsLayout::DoubleReward(UI_MatchCompletedReward& view) {
    const Kestro::ItemEntry line = view.ItemEntry;
    // A team-event line is paid through its own handler instead of the currencies. The flag is
    // read before the pulse, whose callback clears it.
    if (view.IsTeamEventReward) {
        _matchCompletedRewardsHandler->ContributeDouble();
        view.Double();
        return;
    }
    CreditDouble(*_items, *_currencyGrant, *_doublesGranted, line);
    view.Double();
    // Only coins replay the bar, and only after the credit above has been made.
    if (ItemOf(line) == _coinsItem.get()) scope_.Run(_progressBarAnimationController->PlayAnimation(false));
}

// Serves both of the ad's other callbacks. The button needs no repair, since OnDouble runs only
// when the reward is given.
void UI_MatchCompletedRewardsLayout::OnDoubleFailed() {
    _globalInputBlocked->RemoveProcess(kWaitProcess);
}

// ---------------------------------------------------------------------------------------------------
// The reveal

void UI_MatchCompletedRewardsAnimation::ResetAnimation() {
    // The hidden starting state: the whole group is transparent and both texts are at scale zero,
    // ready for PlayAnimation to bring in.
    _rewardsContainer->alpha = 0;
    if (_rewardsText) _rewardsText->rect.SetUniformScale(0);
    if (_noRewardsText) _noRewardsText->rect.SetUniformScale(0);
}

// Runs strictly in order: fade, heading, then either the text for no rewards or the containers. A
// cancelled token ends the current wait with an exception, so the later steps do not run and the
// screen stays partly revealed until CompleteAnimation sets the end state.
engine::Task<void> UI_MatchCompletedRewardsAnimation::PlayAnimation(engine::CancellationToken token) {
    auto& tm = GetScene()->Tweens();
    auto& tasks = _rewardsLayout->_globalInputBlocked->Context().tasks;
    co_await AwaitTween(tasks, engine::TweenAlpha(tm, *_rewardsContainer, 1, _rewardsContainerFadeDuration),
                        token);
    if (_rewardsText)
        co_await AwaitTween(tasks,
                            engine::TweenScale(tm, *_rewardsText, 1, _rewardsTextScaleDuration)
                                ->SetEase(engine::Ease::OutBack)
                                .shared_from_this(),
                            token);
    if (!_rewardsLayout->HasRewards()) {
        if (_noRewardsText)
            co_await AwaitTween(tasks,
                                engine::TweenScale(tm, *_noRewardsText, 1, _rewardShowDuration)
                                    ->SetEase(engine::Ease::OutBack)
                                    .shared_from_this(),
                                token);
        co_return;
    }
    // A copy: the layout may be replaced while this waits.
    const std::vector<VisibleRewardData> records = _rewardsLayout->VisibleRewards();
    // Each container takes its pop plus the delay, the last one too. With the default durations
    // three containers need 3 x (0.3 + 0.15) = 1.35 seconds, after 0.5 for the fade and heading.
    for (const VisibleRewardData& record : records) {
        co_await AwaitTween(tasks,
                            engine::TweenScale(tm, record.container->GetNode(), 1, _rewardShowDuration)
                                ->SetEase(engine::Ease::OutBack)
                                .shared_from_this(),
                            token);
        // The glow starts only once the container has reached full size.
        for (UI_MatchCompletedReward* view : record.Rewards())
            if (view) view->PlayAnimation();
        co_await tasks.Delay(_delayBetweenRewards, token);
    }
}

// Jumps to the end state without waiting. It sets every value directly, so it gives the same
// result whether the reveal was not started, was cut short or had finished.
void UI_MatchCompletedRewardsAnimation::CompleteAnimation() {
    _rewardsContainer->alpha = 1;
    if (_rewardsText) _rewardsText->rect.SetUniformScale(1);
    if (!_rewardsLayout->HasRewards()) {
        if (_noRewardsText) _noRewardsText->rect.SetUniformScale(1);
        return;
    }
    for (const VisibleRewardData& record : _rewardsLayout->VisibleRewards()) {
        engine::TweenManager& tm = GetScene()->Tweens();
        // A scale tween still running on the container would overwrite the full size set on the
        // next line, so it is killed first.
        tm.KillTarget(&record.container->GetNode());
        record.container->GetNode().rect.SetUniformScale(1);
        // Views already glowing are left alone, since PlayAnimation would set their rotation back
        // to zero.
        for (UI_MatchCompletedReward* view : record.Rewards())
            if (view && !view->Shown()) view->PlayAnimation();
    }
}

}  // namespace kestro
