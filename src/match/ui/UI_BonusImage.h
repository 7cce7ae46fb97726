#pragma once
// A bonus badge of the board: scales in when its player's bonus arrives, and is at 0 again at every match
// start. An opponent's badge scales in although the opponent's celebration does not play.
#include "engine/scene/Node.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class UI_BonusImage : public engine::Component {
  public:
    Required<IntEvent> _onBonusReceived{"_onBonusReceived"};
    Required<SimpleEvent> _onStartGame{"_onStartGame"};
    Required<IntVariable> _currentPlayer{"_currentPlayer"};
    int _playerIndex = 0;
    float _scaleDuration = 0.3f;

    void OnBonusReceived(int column);
    void ResetImage();
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    Subscription bonusSub_, startSub_;
};

}  // namespace kestro
