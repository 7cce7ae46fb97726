/*
 * Plays one computer turn as a chain of continuations: roll, pick a target, hold dice, roll again
 * or score, then announce and commit. When rolls are shown the links wait on the frame loop;
 * otherwise they call each other directly up to the delayed announcement. The turn id and the
 * active flag decide whether a delayed link still belongs to the current turn. The open rules are
 * collected at the start and narrowed after each roll, and both the next target and the final
 * category come from them. The input block rises once per turn and comes down once when the turn
 * ends normally.
 */
#include "dice/BotPlayer.h"

#include <algorithm>

#include "dice/CombinationsUtility.h"
#include "dice/DiceBehavior.h"
#include "dice/DiceLockUtility.h"
#include "dice/DiceRollSystem.h"
#include "dice/IBotGameplayHandler.h"
#include "dice/ScoreCalculationBase.h"
#include "dice/ScoreCalculationChangedEvent.h"
#include "foundation/FailSoft.h"
#include "foundation/GameContext.h"
#include "foundation/Utilities.h"

namespace kestro {

BotPlayer::~BotPlayer() = default;

int BotPlayer::playerIndex() const {
    return _gameplayHandler && _gameplayHandler->IsSoloMode() ? 0 : 1;
}

bool BotPlayer::ShowRolls() const {
    return _gameplayHandler && _gameplayHandler->ShowOpponentRolls();
}

// The line is captured by value, so the callable handed to the logger stays valid after this call
// returns.
void BotPlayer::LogTurn(const std::string& line, LogSeverity severity) const {
    if (!IsRegistered()) return;
    Context().logging.Kestro().Log([line] { return line; }, severity);
}

// Adds to a shared count instead of setting a flag, because other animations hold the match
// through the same variable; Announce relies on the count to see whether this turn's block is the
// last one.
void BotPlayer::RaiseInputBlock(int delta) {
    if (!KESTRO_FAIL_SOFT(!_inputBlocked, *this)) _inputBlocked->SetValue(_inputBlocked->Value() + delta);
}

// The id is taken when the continuation is wrapped, not when it runs. A callback wrapped in turn 7
// does nothing once turnId_ is 8, even if a new turn is active by then, and it also does nothing
// after its own turn has ended.
std::function<void()> BotPlayer::Guard(std::function<void()> fn) {
    return [this, id = turnId_, fn = std::move(fn)] {
        if (id == turnId_ && turnActive_) fn();
    };
}

// An unregistered bot has no loop to wait on, so the continuation runs at once, inside this call
// and without the guard.
void BotPlayer::Pause(const WaitRange& range, std::function<void()> next) {
    if (!IsRegistered()) {
        next();
        return;
    }
    // The range is in milliseconds and CallAfter takes seconds: a draw of 250 waits 0.25.
    int ms = Context().random.Range(range.x, range.y);
    Context().loop.CallAfter(double(ms) / 1000.0, Guard(std::move(next)), &Life());
}

// Raising the id makes each continuation wrapped for the old turn a no-op. The input block is left
// as it is, so a caller that cancels outside a match set-up has to settle the count itself.
void BotPlayer::CancelTurn() {
    if (!turnActive_) return;
    ++turnId_;
    turnActive_ = false;
    commitWait_ = {};
    Life().Reset();
}

void BotPlayer::PlayHand() {
    if (!_diceRollSystem || !_gameplayHandler) {
        LogTurn("BotPlayer " + name + " is not wired to the dice and the match hub; no turn",
                LogSeverity::Error);
        return;
    }
    // A turn still under way is dropped before the new one takes its id and raises the block, so
    // its leftover callbacks cannot act on the new turn's state.
    CancelTurn();
    ++turnId_;
    turnActive_ = true;
    // Remembered so that DropIfAbandoned can tell, after the delays, whether the match running
    // then is still the one this turn was started in.
    turnMode_ = _gameplayHandler->RunningGameMode();
    RaiseInputBlock(1);

    availableScoreCalculations.clear();
    if (const ScoreCard* card = _gameplayHandler->PlayerScoreCard(playerIndex())) {
        for (ScoreCalculationBase* rule : scoreCalculations) {
            // Bonus is no category to choose; RollDice uses the same value to mean that there is
            // no target yet. Without a score card the list stays empty and the turn ends in
            // ChooseAndCommit without a commit.
            if (!rule || rule->Category() == DiceCombinationType::Bonus) continue;
            if (card->IsEmpty(DiceCombinationData(rule->Category(), 0)))
                availableScoreCalculations.push_back(rule);
        }
    }

    if (!KESTRO_FAIL_SOFT(!_rollDiceSFX, *this)) _rollDiceSFX->Play();
    // With no pauses this callback runs before PlayHand returns, so everything the turn needs has
    // to be set up above this call.
    RollDice(DiceCombinationType::Bonus, [this, id = turnId_](bool stop, DiceCombinationType target) {
        if (id == turnId_) ContinueRolling(stop, target);
    });
}

void BotPlayer::ContinueRolling(bool stop, DiceCombinationType target) {
    const auto& dice = _diceRollSystem->Dices;
    bool anyFree =
        std::any_of(dice.begin(), dice.end(), [](const DiceBehavior* d) { return !d->IsLocked(); });
    // Another roll needs a roll left, faces that are not already all alike, a target that still
    // wants dice, and at least one unlocked die. If one of these fails, the turn goes on to
    // scoring.
    if (_diceRollSystem->CurrentRoll() < _diceRollSystem->MaxRolls &&
        !AllShowFirstFace(_diceRollSystem->Faces()) && !stop && anyFree) {
        if (ShowRolls() && _rollDiceSFX) _rollDiceSFX->Play();
        RollDice(target, [this, id = turnId_](bool s, DiceCombinationType t) {
            if (id == turnId_) ContinueRolling(s, t);
        });
        return;
    }
    if (ShowRolls())
        Pause(_waitSubmitScore, [this] { ChooseAndCommit(); });
    else
        ChooseAndCommit();
}

// Entries are dereferenced without a null test in the first branch; PlayHand keeps nulls out of
// the list. An empty list falls through to GetMaximumScore, which returns null for it.
ScoreCalculationBase* BotPlayer::ChooseScoreCalculation(const DiceFaces& faces, const ScoreCard* card,
                                                        const std::vector<ScoreCalculationBase*>& available) {
    if (AllShowFirstFace(faces) && card && card->CountFiveOfAKinds() == 1 && !available.empty()) {
        // A further five of a kind scores 50 wherever it goes: spend the cheapest open category.
        return *std::min_element(
            available.begin(), available.end(),
            [](ScoreCalculationBase* a, ScoreCalculationBase* b) { return a->Category() < b->Category(); });
    }
    return CombinationsUtility::GetMaximumScore(available);
}

void BotPlayer::ChooseAndCommit() {
    if (availableScoreCalculations.empty()) {
        LogTurn("Available score calculations empty { " + _gameplayHandler->DescribePlayers() + " }",
                LogSeverity::Debug);
    }
    // The list has been through CombinationsBasedOnDice after each roll, so a turn that began with
    // more than three open categories no longer has Chance to choose here.
    ScoreCalculationBase* choice =
        ChooseScoreCalculation(_diceRollSystem->Faces(), _gameplayHandler->PlayerScoreCard(playerIndex()),
                               availableScoreCalculations);
    if (!choice) {
        // Nothing is left to score: committing would write no slot. Give the match its input back.
        LogTurn("BotPlayer " + name + " has no category to score; the turn ends without a commit",
                LogSeverity::Error);
        // PlayScore is not reached on this path, so the turn has to be closed and its block
        // released here, or input would stay held.
        turnActive_ = false;
        RaiseInputBlock(-1);
        return;
    }
    ContinueHand(choice);
}

void BotPlayer::ContinueHand(ScoreCalculationBase* scoreCalculation) {
    if (!IsRegistered()) {
        Commit(scoreCalculation);
        return;
    }
    double delay = _botPlayDelay ? double(_botPlayDelay->Value()) : 0.0;
    Context().loop.CallAfter(delay, Guard([this, scoreCalculation] { Announce(scoreCalculation); }), &Life());
}

void BotPlayer::Announce(ScoreCalculationBase* choice) {
    if (DropIfAbandoned()) return;
    if (!KESTRO_FAIL_SOFT(!_onScoreCalculationChanged, *this)) _onScoreCalculationChanged->Invoke(choice);
    // A count of 1 is the block raised in PlayHand. At 2 or more something else still holds the
    // match, and the commit waits for it frame by frame.
    if (!_inputBlocked || _inputBlocked->Value() == 1) {
        Commit(choice);
        return;
    }
    // Other animations of the turn still hold the match; commit once only our block is left.
    commitWait_ = Context().loop.EveryFrame(Guard([this, choice] {
                                                if (DropIfAbandoned() || _inputBlocked->Value() != 1) return;
                                                // The per-frame callback is cancelled and its handle
                                                // cleared before Commit, so PlayScore runs with no
                                                // wait of this turn outstanding.
                                                Context().loop.Cancel(commitWait_);
                                                commitWait_ = {};
                                                Commit(choice);
                                            }),
                                            &Life());
}

bool BotPlayer::DropIfAbandoned() {
    if (_gameplayHandler->RunningGameMode() == turnMode_) return false;
    // Another mode's match began meanwhile (its set-up reset the block); this turn is not its own.
    LogTurn("BotPlayer " + name + " dropped a turn of a match that is no longer running",
            LogSeverity::Warning);
    CancelTurn();
    return true;
}

// The turn is closed and its block released before the hub is called. If PlayScore leads straight
// into another bot turn, that turn's flag and block are then not undone by this one.
void BotPlayer::Commit(ScoreCalculationBase* choice) {
    turnActive_ = false;
    RaiseInputBlock(-1);
    _gameplayHandler->PlayScore(*choice);
}

void BotPlayer::RollDice(DiceCombinationType diceCombination,
                         std::function<void(bool, DiceCombinationType)> done) {
    if (diceCombination == DiceCombinationType::Bonus)
        _diceRollSystem->Roll(luckiness, aggressiveness);
    else
        _diceRollSystem->DiceRoll(false, diceCombination, luckiness, aggressiveness);

    // The rules are narrowed first and the next target is then computed from the faces just
    // rolled. The target passed in steered this roll only; `next` decides the holds and steers the
    // following one.
    availableScoreCalculations = CombinationsBasedOnDice(availableScoreCalculations);
    DiceCombinationData next = CombinationsUtility::CalculateNextCombinationToPlay(
        *_diceRollSystem, availableScoreCalculations, aggressiveness, wiseness, kestroFreakness);

    // `next` is captured by value because this step may run after a pause, long after RollDice has
    // returned.
    auto lockStep = [this, next, done = std::move(done)] {
        if (_diceRollSystem->CurrentRoll() >= _diceRollSystem->MaxRolls) {
            // After the last roll nothing is held or released.
            done(false, next.diceCombinationType);
            return;
        }
        LockDiceForCombination(next, [done, next](bool stop) { done(stop, next.diceCombinationType); });
    };
    if (ShowRolls() && _diceRollSystem->CurrentRoll() < _diceRollSystem->MaxRolls)
        Pause(_waitBeforeLocking, std::move(lockStep));
    else
        lockStep();
}

void BotPlayer::LockDiceForCombination(const DiceCombinationData& diceCombinationData,
                                       std::function<void(bool)> done) {
    std::vector<DiceBehavior*> holdSet = GetLockingDice(diceCombinationData);
    // Sorting serves two purposes: unique removes a die listed twice, which would otherwise
    // distort the size test below, and LockStep looks dice up by binary search.
    std::sort(holdSet.begin(), holdSet.end());
    holdSet.erase(std::unique(holdSet.begin(), holdSet.end()), holdSet.end());
    // Holding all dice leaves nothing to roll, and an empty set, as for a Chance target, also ends
    // the rolling. In both cases no lock is changed.
    if (holdSet.empty() || holdSet.size() >= _diceRollSystem->Dices.size()) {
        if (ShowRolls())
            Pause(_waitNonLockingRoll, [done] { done(true); });
        else
            done(true);
        return;
    }
    std::vector<DiceBehavior*> order = _diceRollSystem->Dices;
    // Only the order in which locks are toggled is shuffled; which dice end up held is fixed by
    // holdSet.
    if (IsRegistered()) order = EnumerableExtensions::Shuffle(std::move(order), Context().random);
    LockStep(std::move(order), std::move(holdSet), 0, std::move(done));
}

void BotPlayer::LockStep(std::vector<DiceBehavior*> order, std::vector<DiceBehavior*> holdSet, size_t i,
                         std::function<void(bool)> done) {
    // The loop below toggles synchronously when no pause applies; a toggle with a pause resumes it.
    for (; i < order.size(); ++i) {
        DiceBehavior& die = *order[i];
        bool wanted = std::binary_search(holdSet.begin(), holdSet.end(), &die);
        // Dice already in the wanted state cost no toggle and no pause. Dice held for an earlier
        // target but not wanted now are released by the same pass.
        if (wanted == die.IsLocked()) continue;
        if (!ShowRolls()) {
            die.ToggleLock(wanted);
            continue;
        }
        // The rest of the pass travels inside the continuation: order and holdSet move into it,
        // and it resumes at i + 1, the die after this one. `die` stays usable because it refers to
        // the die itself, not to the vector.
        ToggleLockDice(die, wanted,
                       [this, order = std::move(order), holdSet = std::move(holdSet), i,
                        done = std::move(done)] { LockStep(order, holdSet, i + 1, done); });
        return;
    }
    if (ShowRolls())
        Pause(_waitAfterLocking, [done] { done(false); });
    else
        done(false);
}

void BotPlayer::ToggleLockDice(DiceBehavior& diceBehavior, bool value, std::function<void()> done) {
    diceBehavior.ToggleLock(value);
    if (ShowRolls())
        Pause(_waitBetweenLocks, std::move(done));
    else
        done();
}

std::vector<DiceBehavior*> BotPlayer::GetLockingDice(const DiceCombinationData& target) const {
    std::vector<DiceBehavior*> out;
    const auto& dice = _diceRollSystem->Dices;
    const DiceCombinationType type = target.diceCombinationType;
    if (IsUpperSection(type)) {
        // Upper categories are numbered from 0 for face 1, so category 3 holds the 4s. Their
        // combinationIndex is the wanted count, not a face, and is not used here.
        int face = int(type) + 1;
        for (DiceBehavior* d : dice)
            if (d->DiceValue == face) out.push_back(d);
    } else if (type == DiceCombinationType::ThreeOfAKind || type == DiceCombinationType::FourOfAKind ||
               type == DiceCombinationType::Kestro) {
        // For these goals combinationIndex is the face to collect, as CombinationsUtility stores
        // it.
        for (DiceBehavior* d : dice)
            if (d->DiceValue == target.combinationIndex) out.push_back(d);
    } else if (type == DiceCombinationType::FullHouse) {
        out = DiceLockUtility::LockDiceForFullHouse(*_diceRollSystem, availableScoreCalculations);
    } else if (type == DiceCombinationType::SmallStraight || type == DiceCombinationType::LargeStraight) {
        DiceFaces faces = _diceRollSystem->Faces();
        std::array<int, 5> runArray = CombinationsUtility::GetLockDiceForStraight(faces);
        std::vector<int> run(runArray.begin(), runArray.end());
        for (DiceBehavior* d : dice) {
            auto it = std::find(run.begin(), run.end(), d->DiceValue);
            if (it == run.end()) continue;
            out.push_back(d);
            // Each run face is used up by the first die showing it, so duplicates stay free. With
            // 1, 1, 6, 3, 4 the run is 2 to 6: the 6, 3 and 4 are held and both 1s are rolled
            // again.
            run.erase(it);
        }
    }
    return out;
}

std::vector<ScoreCalculationBase*> BotPlayer::CombinationsBasedOnDice(
    const std::vector<ScoreCalculationBase*>& remainingScoreCalculations) {
    std::vector<ScoreCalculationBase*> copy = remainingScoreCalculations;
    // The size is tested with Chance still counted: four open rules including Chance become three,
    // and a list of three keeps it.
    if (copy.size() > 3) {
        auto it = std::find_if(copy.begin(), copy.end(), [](ScoreCalculationBase* r) {
            return r && r->Category() == DiceCombinationType::Chance;
        });
        if (it != copy.end()) copy.erase(it);
    }
    return copy;
}

}  // namespace kestro
