/*
 * Picks the one roll control to show and runs the emitters that circle the bonus-roll button. A
 * new roll, a change in the dice balance and the start of play all end in UpdateView, which reads
 * the current roll, lets ComputeState choose a state and has Apply switch the nodes to match. The
 * conditions only read state; the date of the last offer is written on the way out of
 * GetMoreRolls. Apply starts the emitters, and their own OnDisable stops them.
 */
#include "match/ui/UI_GameplayButtonsHandler.h"

#include "dice/DiceRollConfigurationBase.h"
#include "dice/DiceRollSystem.h"
#include "economy/Item.h"
#include "economy/Resource.h"
#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/FailSoft.h"
#include "foundation/GameContext.h"
#include "match/GameplayHandler.h"
#include "match/SaveSystem.h"

namespace kestro {

// ---------------------------------------------------------------------------------------------------
// Bonus-roll button animation

void UI_BonusRollButtonAnimation::StartAnimation() {
    // A start waiting for the next frame counts as playing, so repeated calls in one frame queue a
    // single Play.
    if (_isAnimationPlaying || startCall_) return;
    loop_ = &GetScene()->Loop();
    startCall_ = loop_->NextFrame(
        [this] {
            startCall_ = {};
            Play();
        },
        &Life());
}

void UI_BonusRollButtonAnimation::Build() {
    engine::Rect r = GetNode().rect.LocalRect();
    // With an empty rect the size comes from sizeDelta, centred on the origin: 200 by 80 gives x
    // from -100 to 100 and y from -40 to 40.
    if (r.Empty())
        r = {-GetNode().rect.sizeDelta.x / 2, -GetNode().rect.sizeDelta.y / 2, GetNode().rect.sizeDelta.x,
             GetNode().rect.sizeDelta.y};
    // Moves a corner towards the origin by the sign of each coordinate, so the origin has to lie
    // inside the rect. With offset 12, (100, 40) becomes (88, 28) and (-100, -40) becomes (-88,
    // -28).
    auto inward = [this](engine::Vec2 p) {
        return engine::Vec2{p.x >= 0 ? p.x - _cornerOffset.x : p.x + _cornerOffset.x,
                            p.y >= 0 ? p.y - _cornerOffset.y : p.y + _cornerOffset.y};
    };
    const engine::Vec2 bl = inward(r.Min()), tl = inward({r.x, r.y + r.height}), tr = inward(r.Max()),
                       br = inward({r.x + r.width, r.y});
    const engine::Vec2 tm = (tl + tr) * 0.5f, bm = (bl + br) * 0.5f;
    auto path = [](std::vector<engine::Vec2> pts) {
        // Straight segments, each taking its share of the lap by length.
        std::vector<float> lengths{0};
        // lengths[i] is the distance from the start to point i. For the 176 by 56 path of that
        // example, the lap from tm runs 0, 88, 144, 232, 320, 376, 464.
        for (size_t i = 1; i < pts.size(); ++i)
            lengths.push_back(lengths.back() + (pts[i] - pts[i - 1]).Length());
        return [pts, lengths](float t) {
            float d = t * lengths.back();
            // Finds the segment that holds distance d. On that lap t = 0.25 gives d = 116, in the
            // segment from 88 to 144, so u = 28 / 56 = 0.5, halfway down the right side. The last
            // segment also takes a d that rounding pushed past the end, and a segment of no length
            // yields its start point.
            for (size_t i = 1; i < pts.size(); ++i)
                if (d <= lengths[i] || i + 1 == pts.size()) {
                    float seg = lengths[i] - lengths[i - 1];
                    float u = seg > 0 ? (d - lengths[i - 1]) / seg : 0;
                    return engine::Lerp(pts[i - 1], pts[i], engine::Clamp01(u));
                }
            return pts.back();
        };
    };
    auto& tweens = GetScene()->Tweens();
    _sequence = tweens.CreateSequence();
    auto follow = [&](engine::Node* emitter, std::function<engine::Vec2(float)> at) {
        if (!emitter) return engine::TweenPtr(tweens.Interval(_rotateDuration));
        // The tween keeps a NodeRef and looks it up on each step, so an emitter that is gone is
        // skipped.
        engine::NodeRef ref = emitter;
        return tweens.FromTo(0, 1, _rotateDuration, [ref, at](float t) {
            if (engine::Node* n = ref.Get()) n->rect.anchoredPosition = at(t);
        });
    };
    _particles1->rect.anchoredPosition = tm;
    _particles2->rect.anchoredPosition = bm;
    // Both laps run the same way round and start at opposite midpoints. Equal durations and linear
    // easing hold the emitters half a lap apart, 232 of 464 in the example.
    auto a = follow(_particles1, path({tm, tr, br, bm, bl, tl, tm}));
    auto b = follow(_particles2, path({bm, bl, tl, tm, tr, br, bm}));
    a->SetEase(engine::Ease::Linear);
    b->SetEase(engine::Ease::Linear);
    _sequence->Append(a).Join(b);
    _sequence->SetLoops(-1);
    // Without auto-kill the sequence outlives a pause, so Stop can halt it and a later Play can
    // resume it without a rebuild.
    _sequence->SetAutoKill(false);
    _sequence->SetLink(GetNode());
}

void UI_BonusRollButtonAnimation::Play() {
    if (!_sequence || !_sequence->IsActive()) Build();
    _sequence->Play();
    _particles1->SetActive(true);
    _particles2->SetActive(true);
    _isAnimationPlaying = true;
}

void UI_BonusRollButtonAnimation::Stop() {
    // A start still waiting has to be cancelled, or it would switch the emitters back on one frame
    // after the stop.
    if (loop_ && startCall_) loop_->Cancel(startCall_);
    startCall_ = {};
    if (_sequence && _sequence->IsActive()) _sequence->Pause();
    _particles1->SetActive(false);
    _particles2->SetActive(false);
    _isAnimationPlaying = false;
}

void UI_BonusRollButtonAnimation::OnDisable() {
    if (_isAnimationPlaying || startCall_) Stop();
}

// ---------------------------------------------------------------------------------------------------
// The action area

bool UI_GameplayButtonsHandler::IsLocalMode() const {
    return _gameplayHandler && _gameModeLocalMultiplayer &&
           _gameplayHandler->gameMode() == _gameModeLocalMultiplayer;
}

int UI_GameplayButtonsHandler::DiceBalance() const {
    // The match screen the tests build without the economy has no dice item.
    return KESTRO_FAIL_SOFT(!_diceResource, *this) ? 0 : _diceResource->variable->Value();
}

int64_t UI_GameplayButtonsHandler::UtcNow() const {
    return _gameplayHandler->IsRegistered() ? _gameplayHandler->Context().clock.UtcNowSeconds() : 0;
}

void UI_GameplayButtonsHandler::OnEnable() {
    loop_ = &GetScene()->Loop();
    subs_.Clear();
    if (_diceRollSystem) subs_ += _diceRollSystem->onCurrentRollChanged.Add([this] { UpdateView(); });
    if (_onPlayerChanged) subs_ += _onPlayerChanged->Subscribe([this](const int& p) { OnPlayerChanged(p); });
    if (_onGameplayStarted) subs_ += _onGameplayStarted->Subscribe([this] { OnGameplayStarted(); }, 1);
    if (!KESTRO_FAIL_SOFT(!_diceResource, *this))
        subs_ += _diceResource->variable->Subscribe([this] { UpdateView(); });
}

void UI_GameplayButtonsHandler::OnDisable() {
    subs_.Clear();
    if (loop_ && loadWait_) loop_->Cancel(loadWait_);
    loadWait_ = {};
    TryUpdateOutOfDiceOfferShown();
}

void UI_GameplayButtonsHandler::OnGameplayStarted() {
    if (!_saveSystem || !_saveSystem->LoadingInProgress) {
        UpdateView();
        return;
    }
    if (loadWait_) loop_->Cancel(loadWait_);
    // While a save is loading the roll may still change, so the view waits: this polls each frame,
    // cancels itself once loading ends and updates once. Cancelling an earlier wait first keeps a
    // single poll running.
    loadWait_ = loop_->EveryFrame(
        [this] {
            if (_saveSystem->LoadingInProgress) return;
            loop_->Cancel(loadWait_);
            loadWait_ = {};
            UpdateView();
        },
        &Life());
}

void UI_GameplayButtonsHandler::UpdateView() {
    OnRollChanged(_diceRollSystem->CurrentRoll());
}

bool UI_GameplayButtonsHandler::ShouldShowBonusButtons(int r) const {
    // Extra offers begin when the normal rolls are used up: with MaxRolls 3, r = 1 and r = 2 stop
    // here and ComputeState falls through to Roll.
    if (r < _diceRollSystem->MaxRolls) return false;
    DiceRollConfigurationBase* config = _diceRollSystem->DiceRollConfiguration();
    if (!config || !config->showBonusButtons) return false;
    if (IsLocalMode()) return false;
    return _showBonusButtons->Value();
}

bool UI_GameplayButtonsHandler::GetMoreRollsCondition(int r) const {
    if (!ShouldShowBonusButtons(r)) return false;
    if (!_outOfDiceOfferEnabled->Value()) return false;
    if (DiceBalance() != 0) return false;
    const int64_t last = _shownOutOfDiceDate->Value().unixSeconds;
    const double hours = double(UtcNow() - last) / 3600.0;
    const int frequency = _outOfDiceOfferFrequency->Value();
    // Strictly more than the frequency has to pass: with 24, an offer closed 86400 s ago gives
    // 24.0 and is refused, while 90000 s gives 25.0 and is allowed.
    return hours > double(frequency);
}

bool UI_GameplayButtonsHandler::BonusRollCondition(int r) const {
    if (!ShouldShowBonusButtons(r)) return false;
    const int amount = _bonusRollAmount->Value();
    // Caps the extra rolls at the bonus amount. With MaxRolls 3 and amount 2 the limit is 4, so
    // the button is offered after rolls 3 and 4 but not after 5; amount 0 never offers it.
    if (_diceRollSystem->CurrentRoll() > _diceRollSystem->MaxRolls + amount - 1) return false;
    const int turn = _turnVariable->Value();
    return turn >= (_bonusRollStartVariable->Value());
}

bool UI_GameplayButtonsHandler::RestartTurnCondition(int r) const {
    if (!ShouldShowBonusButtons(r)) return false;
    const int turn = _turnVariable->Value();
    if (turn < (_restartTurnStartVariable->Value())) return false;
    return _diceRollSystem->RestartTurnsUsed() < (_restartTurnLimit->Value());
}

UI_GameplayButtonsHandler::RollButtonState UI_GameplayButtonsHandler::ComputeState(int r) const {
    if (r == 0) return RollButtonState::FirstRoll;
    // The order sets the priority, as more than one condition can hold. With no dice left and the
    // offer due, GetMoreRolls wins over a bonus roll or a restart that would also be allowed.
    if (GetMoreRollsCondition(r)) return RollButtonState::GetMoreRolls;
    if (BonusRollCondition(r)) return RollButtonState::BonusRoll;
    if (RestartTurnCondition(r)) return RollButtonState::RestartTurn;
    return RollButtonState::Roll;
}

void UI_GameplayButtonsHandler::OnRollChanged(int r) {
    // Outside local mode, player index 1 is not the one using these controls, so their rolls leave
    // both the state and the buttons as they are.
    if (!IsLocalMode() && _currentPlayerIndex->Value() == 1) return;
    _state = ComputeState(r);
    // Has to run while _previousState still holds the last state, since it compares the two to
    // notice that GetMoreRolls has just been left.
    TryUpdateOutOfDiceOfferShown();
    _previousState = _state;
    Apply();
}

void UI_GameplayButtonsHandler::Apply() {
    auto show = [](engine::Node* n, bool on) {
        if (n) n->SetActive(on);
    };
    show(_firstRollButton, _state == RollButtonState::FirstRoll);
    show(_getMoreRollsButton, _state == RollButtonState::GetMoreRolls);
    show(_bonusRollButton, _state == RollButtonState::BonusRoll);
    show(_restartTurnButton, _state == RollButtonState::RestartTurn);
    // The roll button itself follows the roll budget and what the match allows (UI_RollButton).
    _rollButton->GetNode().SetActive(_state == RollButtonState::Roll);
    show(_playButton, _state != RollButtonState::FirstRoll);
    // This runs on every refresh, but StartAnimation returns early while the emitters are
    // circling, so the lap is not restarted.
    if (_state == RollButtonState::BonusRoll && _bonusRollButtonAnimation)
        _bonusRollButtonAnimation->StartAnimation();
}

void UI_GameplayButtonsHandler::TryUpdateOutOfDiceOfferShown() {
    // The date is stored when the offer ends, not when it appears. Stored on appearing, it would
    // fail the frequency test at the next refresh and take the offer away while the player still
    // has no dice.
    if (_previousState == RollButtonState::GetMoreRolls && _state != RollButtonState::GetMoreRolls &&
        _shownOutOfDiceDate)
        _shownOutOfDiceDate->SetValue(DateTime{UtcNow()});
    _previousState = _state;
}

void UI_GameplayButtonsHandler::OnPlayerChanged(int p) {
    // Hides controls when the turn passes to index 1. A change back to index 0 shows nothing by
    // itself; the next UpdateView brings the right control back.
    if (p != 1 || IsLocalMode()) return;
    for (engine::Node* n : {_playButton, _firstRollButton, _bonusRollButton, _restartTurnButton})
        if (n) n->SetActive(false);
    _rollButton->GetNode().SetActive(false);
}

}  // namespace kestro
