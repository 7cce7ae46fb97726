/*
 * Drives a small state machine held in step_: 0 is idle, 1 waits for a tap on the fader, 2 waits
 * for the timer, 3 waits for the buy button. Activated schedules Step1, the fader's click leads to
 * Step2, whose timer leads to Step3, and OnClickGotIt ends the run from whichever step it has
 * reached. timer_ serves both the opening delay and the wait in Step2.
 */
#include "events/UI_PiggyBankTutorial.h"

#include "engine/scene/Scene.h"
#include "events/PiggyBankSystem.h"
#include "events/UI_PiggyBankBuyButton.h"
#include "events/UI_PiggyBankPopupElements.h"
#include "foundation/Localization.h"
#include "foundation/ProgressBar.h"

namespace kestro {

void UI_PiggyBankTutorial::Activated() {
    UIBehaviour_Component::Activated();
    if (!_system->Data().opened) _system->SetPiggyBankPopupOpened();
    // Both flags are read before the shown flag is set below; the other way round, the tutorial
    // could never run.
    const bool run = piggyBankTutorial->Value() && !piggyBankTutorialShown->Value();
    piggyBankTutorialShown->SetValue(true);
    piggyBankTutorialShown->ForceSerialize();
    if (!run) return;
    // The popup's pieces draw during this activation; the tutorial starts over them a frame later.
    timer_ = GetScene()->Loop().CallAfter(
        0, [this] { Step1(); }, &Life());
}

void UI_PiggyBankTutorial::Deactivated() {
    // Closed mid-way (the back key): the popup comes back whole next time.
    if (step_ != 0) OnClickGotIt();
    UIBehaviour_Component::Deactivated();
}

void UI_PiggyBankTutorial::Step1() {
    step_ = 1;
    pigImage->color = pigNormal;
    progressBar->SetFillAmountInstant(0);
    for (engine::Node* n : elementsToDeactivate)
        if (n) n->SetActive(false);
    overlay->SetActive(true);
    fader->GetNode().SetActive(true);
    helperText->SetText(localization->Localize("piggy_bank_tutorial_1"));
    faderSub_ = fader->onClick.Add([this] { Step2(); });
}

void UI_PiggyBankTutorial::Step2() {
    // A tap counts only while the first step waits, so the delay below is not started twice.
    if (step_ != 1) return;
    step_ = 2;
    faderSub_.Reset();
    // From here the popup's own buy button, above the shade, takes the tap.
    fader->GetNode().SetActive(false);
    progressBar->SetFillAmountInstant(0);
    // The bar stays at 0 through the wait and jumps to 1 when it ends.
    timer_ = GetScene()->Loop().CallAfter(
        particlesDuration,
        [this] {
            progressBar->SetFillAmountInstant(1);
            helperText->SetText(localization->Localize("piggy_bank_tutorial_2"));
            pigImage->color = pigFull;
            diceText->SetText(localization->Localize("full", TextCase::UPPERCASE));
            Step3();
        },
        &Life());
}

void UI_PiggyBankTutorial::Step3() {
    step_ = 3;
    if (engine::Button* button = buyButton->ThisButton()) button->interactable = true;
    buyButton->buttonImage->color = buyButton->activeColor;
    buyButtonText->SetText(localization->Localize("got_it", TextCase::UPPERCASE));
    buyButton->clickOverride = [this] { OnClickGotIt(); };
}

void UI_PiggyBankTutorial::OnClickGotIt() {
    step_ = 0;
    if (engine::Scene* scene = GetScene()) scene->Loop().Cancel(timer_);
    faderSub_.Reset();
    overlay->SetActive(false);
    for (engine::Node* n : elementsToDeactivate)
        if (n) n->SetActive(true);
    // The steps overwrote the pig's colour, the bar and the texts, and nothing here writes them
    // back directly: that is left to the elements in this list.
    for (IPiggyBankUIElement* e : elementsToUpdateAfterTutorial)
        if (e) e->UpdateView();
    buyButton->clickOverride = nullptr;
}

}  // namespace kestro
