#pragma once
// What the match and its results ask of the social feature (team events and leaderboards). The
// feature itself fills these in; until then it is off.
#include <memory>
#include <string>

#include "economy/KestroItemEntry.h"
#include "engine/ImageData.h"
#include "foundation/Asset.h"

namespace kestro {

class GameModeBase;

// A running team event, as the match rewards read it.
struct TeamEvent {
    std::string EventConfigId;
    int PointsPerContribution = 0;
    std::string Theme;
};

// The team events of the social feature.
class TeamEventsHandler {
  public:
    virtual ~TeamEventsHandler() = default;
    virtual bool CanContributeToActiveEvent() const = 0;
    // Null while no event runs.
    virtual const TeamEvent* ActiveEvent() const = 0;
    // The icon of an event's theme; none when the theme has none.
    virtual std::shared_ptr<const engine::ImageData> GetAssetTeamEventIcon(
        const std::string& theme) const = 0;
};

// The social feature's settings. Which modes' wins count for team events and feed the social score is
// the mode's own fact (GameModeBase::IsSocialMode).
class SocialFeatureConfigKestro : public Asset {};

class SocialSystem : public Asset {
  public:
    Required<SocialFeatureConfigKestro> config{"config"};
    // True while the social feature's own tutorial runs.
    bool _isTutorialActive = false;

    // Switched on remotely and the device has connectivity.
    virtual bool IsFeatureEnabled() const { return false; }
    // The player's level has reached the feature's required level.
    virtual bool IsFeatureUnlocked() const { return false; }
    virtual bool HasCompletedTutorial() const { return false; }
    // Adds a match's score increment to the player's and the team's leaderboard scores.
    virtual void UpdateScores(int /*scoreIncrement*/) {}
    // Whether a won match of `mode` counts for the social feature.
    bool IsSocialGameMode(const GameModeBase* mode) const;

    // The reward line of one team-event contribution (its item key and default points).
    Kestro::ItemEntry TeamEventContributionEntry;
    // Null while the feature has no team events.
    virtual TeamEventsHandler* TeamEvents() const { return nullptr; }
    virtual bool IsTeamEventsDoubleRewardsEnabled() const { return false; }
    // Sends one contribution to the event; the answer is not awaited.
    virtual void TeamEventContribute(const std::string& /*eventConfigId*/) {}
};

}  // namespace kestro
