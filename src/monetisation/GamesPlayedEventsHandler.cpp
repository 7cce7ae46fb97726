/*
 * While enabled, follows the level variable and, at the configured level, turns the number of
 * stored ad timestamps into an attribution event.
 */
#include "monetisation/GamesPlayedEventsHandler.h"

#include "foundation/AttributionCommands.h"
#include "foundation/GameContext.h"
#include "monetisation/RewardedAdsHandler.h"

namespace kestro {

std::string GamesPlayedEventsHandler::EventName(const std::vector<int>& steps, size_t watched) {
    // Searching from the end finds the largest step only while steps ascend: {20, 15} with 22
    // watched would give 15.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        if (*step >= 0 && watched >= size_t(*step)) return "games_played_30_rewarded_" + std::to_string(*step);
    return {};
}

void GamesPlayedEventsHandler::OnEnable() {
    levelSub_ = _levelVariable->Subscribe([this] { OnLevelChanged(); });
}

void GamesPlayedEventsHandler::OnDisable() {
    levelSub_.Reset();
}

void GamesPlayedEventsHandler::OnLevelChanged() {
    // Equality, not a threshold: a level going from 29 straight to 31 sends nothing.
    if (_levelVariable->Value() != _gamesPlayed) return;
    const std::string name = EventName(_rewardedAds, _rewardedAdsTimestamps->Value().size());
    if (!name.empty()) Context().facade.Execute(AttributionCommands::TrackEvent, name);
}

}  // namespace kestro
