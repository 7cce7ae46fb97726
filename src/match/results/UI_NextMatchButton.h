#pragma once
// The results screen's leave buttons that start a match without going home: next match (the same mode,
// or after the tutorial's match the mode the remote setting names) and rematch (the same mode with the
// same players). Both, and the results screen's state buttons, may show the interstitial first when the
// placement setting is "after_result_screen".
#include <vector>

#include "foundation/ButtonElement.h"
#include "foundation/Variables.h"
#include "match/MatchEvents.h"

namespace kestro {

class GameModeBase;
class GameplayHandler;
class InterstitialsAdsHandler;
class JigsawGameplayLogic;

namespace results_placements {
inline constexpr const char* BeforeLevelRewards = "before_level_rewards";
inline constexpr const char* AfterLevelRewards = "after_level_rewards";
inline constexpr const char* AfterResultScreen = "after_result_screen";
// Every results-screen interstitial is asked for under this placement name.
inline constexpr const char* LevelComplete = "level_complete";
}  // namespace results_placements

// Runs `action` after the interstitial when the placement setting says "after_result_screen", else now.
void AfterResultScreenInterstitial(const StringVariable& placement, InterstitialsAdsHandler& ads,
                                   std::function<void()> action);

class UI_NextMatchButton : public ButtonElement {
  public:
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    // The tutorial's match flag (held in memory by the tutorials controller).
    Required<BoolVariable> _isTutorialMatch{"_isTutorialMatch"};
    Required<StringVariable> _gameAfterTutorialVariable{"_gameAfterTutorialVariable"};
    Required<GameModeBase> _soloGamemode{"_soloGamemode"};
    Required<GameModeBase> _onlineGame{"_onlineGame"};
    Required<StringVariable> _interstitialsPlacementVariable{"_interstitialsPlacementVariable"};
    Required<InterstitialsAdsHandler> _interstitialsAdsHandler{"_interstitialsAdsHandler"};
    Required<GameModeBaseEvent> _onStartGame{"_onStartGame"};
    std::vector<GameModeBase*> _jigsawGameModes;
    Optional<JigsawGameplayLogic> _jigsawGameplayLogic{"_jigsawGameplayLogic"};

    void OnButtonClick() override;
    void NextLevel();
    // The mode the next match plays.
    GameModeBase* NextMode() const;
};

class UI_RematchButton : public ButtonElement {
  public:
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<StringVariable> _interstitialsPlacementVariable{"_interstitialsPlacementVariable"};
    Required<InterstitialsAdsHandler> _interstitialsAdsHandler{"_interstitialsAdsHandler"};
    Required<GameModeBaseEvent> _onStartGame{"_onStartGame"};

    void OnButtonClick() override;
    void Rematch();
};

class UI_MatchCompletedStateButton : public UIStateButton {
  public:
    // The social feature's tutorial is running; none: it never is.
    Optional<BoolVariable> _socialTutorialActive{"_socialTutorialActive"};
    Required<StringVariable> _interstitialsPlacementVariable{"_interstitialsPlacementVariable"};
    Required<InterstitialsAdsHandler> _interstitialsAdsHandler{"_interstitialsAdsHandler"};

    void OnButtonClick() override;
    bool CanShowAds() const { return !(_socialTutorialActive && _socialTutorialActive->Value()); }
};

}  // namespace kestro
