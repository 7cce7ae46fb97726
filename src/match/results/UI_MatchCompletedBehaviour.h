#pragma once
// The results screen's behaviour: opens when its activation event fires and says, through
// ShowAnimation, whether its animated pieces play. It does not open for a tournament match nor for a
// won jigsaw piece (their events take over), and with the placement "before_level_rewards" it opens
// only once the interstitial is over.
#include <vector>

#include "foundation/UIBehaviour_Event.h"
#include "foundation/Variables.h"

namespace kestro {

class GameModeBase;
class GameplayHandler;
class InterstitialsAdsHandler;
class JigsawGameplayLogic;

class UI_MatchCompletedBehaviour : public UIBehaviour_Event {
  public:
    Optional<InterstitialsAdsHandler> _interstitialsAdsHandler{"_interstitialsAdsHandler"};
    Optional<StringVariable> _interstitialsPlacementVariable{"_interstitialsPlacementVariable"};
    Optional<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Optional<GameModeBase> _tournamentGamemode{"_tournamentGamemode"};
    std::vector<GameModeBase*> _jigsawGameModes;
    Optional<JigsawGameplayLogic> _jigsawGameplayHandler{"_jigsawGameplayHandler"};

    // True from the moment the screen decides to open until its content is deactivated.
    bool ShowAnimation = false;

    void OnActivate() override;
    void DeactivateContent() override;
};

}  // namespace kestro
