#pragma once
// What the match and its results ask of the social feature (team events and leaderboards). The
// feature itself fills these in; until then it is off.
#include "foundation/Asset.h"

namespace kestro {

class GameModeBase;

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
};

}  // namespace kestro
