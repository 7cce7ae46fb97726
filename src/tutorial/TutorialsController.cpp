#include "tutorial/TutorialsController.h"

#include "foundation/GameContext.h"
#include "tutorial/TutorialBase.h"

namespace kestro {

void TutorialsController::OnEnable() {
    if (_onSystemsInitialized)
        initSub_ = _onSystemsInitialized->Subscribe([this] { OnSystemsInitialized(); });
}

void TutorialsController::OnDisable() {
    initSub_.Reset();
}

void TutorialsController::OnSystemsInitialized() {
    _isTutorialActive->SetValue(false);
    SetTutorialMatch(false);
}

void TutorialsController::SetTutorialMatch(bool value) {
    _isTutorialMatch->SetValue(value);
}

void TutorialsController::StartTutorial() {
    _isTutorialActive->SetValue(true);
    SetTutorialMatch(true);
    if (_tutorialSystem) {
        _tutorialSystem->Initialize();
        return;
    }
    // Without a tutorial to run it ends at once: flags left set would keep the next real match from being
    // saved and its category labels from taking taps.
    Context().logging.Kestro().Log("First-match tutorial not available: opening the home screen",
                                   LogSeverity::Info);
    _isTutorialActive->SetValue(false);
    SetTutorialMatch(false);
    _homeState->Activate();
}

}  // namespace kestro
