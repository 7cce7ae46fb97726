/*
 * Grants a bought bank: the base pack's items first, then the bank's dice, then the bought state
 * and the purchase count.
 */
#include "events/IAP_PiggyBank.h"

#include "economy/KestroResource.h"
#include "events/PiggyBankSystem.h"

namespace kestro {

void IAP_PiggyBank::InstantAwardItems(const std::string& source) {
    IAPSystem_Pack::InstantAwardItems(source);
    PiggyBankSystem& bank = *_piggyBankSystem;
    bank.LogPiggyBankEvent("bank_purchased");
    // Read before PiggyBankBought, so the grant cannot depend on what that call does to the stored
    // amount.
    const int amount = bank.Data().diceAmount;
    if (amount > 0) _diceResource->Award(amount, source);
    bank.PiggyBankBought();
    IntVariable& count = *bank.Config().piggyBankPurchasesCount;
    count.SetValue(count.Value() + 1);
}

}  // namespace kestro
