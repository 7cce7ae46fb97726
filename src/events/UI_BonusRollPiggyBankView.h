#pragma once
// The small piggy badge on the match's bonus-roll button: it shows while the bank is open, not full, and
// its next counted turn (a bonus roll used) adds a die. It scales in and out as that changes.
#include "engine/Tween.h"
#include "engine/scene/Node.h"
#include "foundation/Reference.h"
#include "foundation/Subscription.h"

namespace kestro {

class PiggyBankSystem;
class UI_BonusRollButton;

class UI_BonusRollPiggyBankView : public engine::Component {
  public:
    Required<PiggyBankSystem> _system{"_system"};
    Required<UI_BonusRollButton> bonusRollButton{"bonusRollButton"};
    Required<engine::Node> piggyBankElements{"piggyBankElements"};
    float scaleDuration = 0.2f;
    bool isActive = false;

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
    void OnViewUpdated();

  private:
    engine::TweenPtr tween_;
    Subscription sub_;
};

}  // namespace kestro
