#include "tutorial/TutorialsController.h"

#include "foundation/GameContext.h"

namespace kestro {

void TutorialsController::OnEnable() {
    if (_onSystemsInitialized)
        initSub_ = _onSystemsInitialized->Subscribe([this] {
            if (_isTutorialActive) _isTutorialActive->SetValue(false);
        });
}

void TutorialsController::OnDisable() {
    initSub_.Reset();
}

void TutorialsController::StartTutorial() {
    if (_isTutorialActive) _isTutorialActive->SetValue(true);
    isTutorialMatch = true;
    if (startFirstMatchTutorial) {
        startFirstMatchTutorial();
        return;
    }
    Context().logging.Kestro().Log("First-match tutorial not available: opening the home screen",
                                   LogSeverity::Info);
    if (_homeState) _homeState->Activate();
}

}  // namespace kestro
