#pragma once
// One of the piggy bank's two packs (the milestone pack, buyable from the milestone's minimum, and the
// final pack, from its maximum). Its price and code come from its remote document like any pack; what
// it gives is the dice in the bank.
//
// The grant runs inside the purchase system's confirmation (IAPSystem.h), so the dice (an increment of
// the balance), the bank's bought state and cooldown, the purchase count and the transaction's
// "granted" land in one commit: a kill never keeps one without the others. Buttons only count the
// display up afterwards.
#include "monetisation/IAPSystem_Pack.h"

namespace kestro {

class KestroResource;
class PiggyBankSystem;

class IAP_PiggyBank : public IAP_SimplePackConfigurable {
  public:
    Required<PiggyBankSystem> _piggyBankSystem{"_piggyBankSystem"};
    Required<KestroResource> _diceResource{"_diceResource"};

    // The pack's own lines, "bank_purchased", the bank's dice, the bank bought, the count raised.
    void InstantAwardItems(const std::string& source) override;
};

}  // namespace kestro
