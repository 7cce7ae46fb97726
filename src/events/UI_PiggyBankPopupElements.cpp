/*
 * Draws the popup's pieces from the bank's record, config and timer without changing the bank.
 */
#include "events/UI_PiggyBankPopupElements.h"

#include <algorithm>
#include <string>

#include "events/IAP_PiggyBank.h"
#include "events/PiggyBankSystem.h"
#include "foundation/FailSoft.h"

namespace kestro {

void UI_PiggyBankDiceAmountText::UpdateView() {
    _text->SetText(std::to_string(_system->Data().diceAmount));
}

IAP_PiggyBank* OfferedPiggyBankPack(const PiggyBankSystem& system, IAP_PiggyBank* milestone,
                                    IAP_PiggyBank* finalMilestone) {
    return system.IsFinalThresholdReached() ? finalMilestone : milestone;
}

void UI_PiggyBankIAPPriceText::UpdateView() {
    IAP_PiggyBank* pack = OfferedPiggyBankPack(*_system, milestoneIAP, finalMilestoneIAP);
    _text->SetText(pack->LocalizedPriceString());
}

void UI_PiggyBankPigIcon::UpdateView() {
    _image->color = _system->IsFinalThresholdReached() ? pig2 : pig1;
}

float UI_PiggyBankProgressBar::Fill(int dice, int min, int max, float maxValueMin, float minValueMax,
                                    float maxValueMax) {
    float fill = 0;
    if (dice <= min)
        fill = min > 0 ? float(dice) / float(min) * maxValueMin : 0;
    else
        fill = max > min ? minValueMax + (maxValueMax - minValueMax) * float(dice - min) / float(max - min)
                         : maxValueMax;
    // Dice beyond the maximum would otherwise overfill the bar.
    return std::clamp(fill, 0.0f, 1.0f);
}

void UI_PiggyBankProgressBar::UpdateView() {
    const auto [min, max] = _system->Config().GetMilestone();
    // An assigned bar wins over one on this node; with neither, only the fill is skipped and the
    // labels are still written.
    ProgressBar* bar = _progressBar ? _progressBar.get() : GetNode().GetComponent<ProgressBar>();
    if (!KESTRO_FAIL_SOFT(!bar, *this))
        bar->SetFillAmountInstant(Fill(_system->Data().diceAmount, min, max, progressBarMaxValueMin,
                                       progressBarMinValueMax, progressBarMaxValueMax));
    for (engine::Text* t : minText)
        if (t) t->SetText(std::to_string(min));
    for (engine::Text* t : maxText)
        if (t) t->SetText(std::to_string(max));
}

TimeSpan UI_PiggyBankPopupTimerText::GetRemainingTime() {
    if (!_system->IsActive()) return TimeSpan(0);
    const auto& timer = _timer->Value();
    // An end before the start counts as an empty period, which also keeps the upper bound of the
    // clamp below from falling under zero.
    const int64_t period = std::max<int64_t>(0, timer.endTimestamp - timer.startTimestamp);
    const int64_t left = std::clamp<int64_t>(_timer->GetRemainingTime().count(), 0, period);
    return TimeSpan(std::min<int64_t>(left, INT32_MAX));
}

}  // namespace kestro
