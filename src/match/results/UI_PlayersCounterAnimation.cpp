/*
 * Builds the sequences that count the scores up; nothing here plays by itself, as the caller
 * places the returned sequence into its own. The counter sound is started by a callback before the
 * counters and stopped by one after them.
 */
#include "match/results/UI_PlayersCounterAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "foundation/GameContext.h"
#include "match/GameplayHandler.h"

namespace kestro {

int UI_ScoreCounter::Score() const {
    return _gameplayHandler->GetTotalScoreForPlayer(_playerIndex);
}

float UI_ScoreCounter::Duration() const {
    const float total = float(Score());
    // A speed of 0 or less gives no duration and avoids the division. At 60 points per second 90
    // points take 1.5 s, and 300 would take 5 s but are cut to 2.
    if (_animationSpeed <= 0) return 0;
    return std::min(total / _animationSpeed, kMaxDuration);
}

void UI_ScoreCounter::ActivateAnimation() {
    _scoreText->SetText("");
}

std::string UI_ScoreCounter::FormatCount(float value) {
    const long long whole = (long long)std::floor(double(value) + 0.5);
    std::string s = std::to_string(whole < 0 ? -whole : whole);
    // Works from the right: "1234567" gets a comma at 4, then at 1, giving "1,234,567". The index
    // is signed so that it can pass below 0.
    for (long i = long(s.size()) - 3; i > 0; i -= 3) s.insert(size_t(i), ",");
    return whole < 0 ? "-" + s : s;
}

engine::SequencePtr UI_ScoreCounter::StartAnimation() {
    auto& tweens = GetScene()->Tweens();
    auto sequence = tweens.CreateSequence();
    const float total = float(Score());
    engine::Text* text = _scoreText;
    sequence->Append(
        tweens.FromTo(0.0f, total, Duration(), [text](float v) { text->SetText(FormatCount(v)); })
            ->SetEase(engine::Ease::Linear)
            .shared_from_this());
    return sequence;
}

engine::SequencePtr UI_PlayersCounterAnimation::StartAnimation(bool isSolo) {
    auto sequence = GetScene()->Tweens().CreateSequence();
    bool anyScore = false;
    for (UI_ScoreCounter* counter : _scoreCounters)
        if (counter && counter->Score() != 0) {
            anyScore = true;
            break;
        }
    if (!anyScore) return sequence;
    sequence->AppendCallback([this] {
        if (_counterSFX) _counterSFX->Play();
        ++soundsPlayed_;
    });
    // All counters are inserted at this one time, so they run side by side and not one after
    // another.
    const float start = sequence->Duration(false);
    for (size_t i = 0; i < _scoreCounters.size(); ++i) {
        if (isSolo && i > 0) break;
        if (_scoreCounters[i]) sequence->Insert(start, _scoreCounters[i]->StartAnimation());
    }
    sequence->AppendCallback([this] {
        if (_counterSFX) _counterSFX->Stop();
    });
    return sequence;
}

void UI_PlayersCounterAnimation::PlayCounterSFX() {
    const float now = float(GetScene()->Loop().Time());
    // The start value of _lastSFXPlay lies far in the past, so the first call gets through.
    if (now - _lastSFXPlay <= _sfxInterval) return;
    if (_counterSFX) _counterSFX->Play();
    ++soundsPlayed_;
    _lastSFXPlay = now;
}

}  // namespace kestro
