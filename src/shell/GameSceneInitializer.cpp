/*
 * Leads from the systems' ready event to the first screen. Awake subscribes, the event starts a
 * timer, the timer opens the home state or the tutorial, and a per-frame callback then removes the
 * loading screen. An exception while opening is logged and stops this chain before the removal is
 * scheduled.
 */
#include "shell/GameSceneInitializer.h"

#include <exception>

#include "engine/scene/Scene.h"
#include "foundation/GameContext.h"
#include "tutorial/TutorialsController.h"

namespace kestro {

void GameSceneInitializer::Awake() {
    if (auto* scene = GetScene()) loop_ = &scene->Loop();
    loadingRef_ = _loadingScreen.get();
    if (_onSystemsInitializeComplete)
        initSub_ = _onSystemsInitializeComplete->Subscribe([this] { OnSystemsInitializeComplete(); });
}

void GameSceneInitializer::OnDestroy() {
    initSub_.Reset();
}

void GameSceneInitializer::OnSystemsInitializeComplete() {
    // Unsubscribing first means that a second raise of the event starts nothing.
    initSub_.Reset();
    StartGame();
}

void GameSceneInitializer::StartGame() {
    // The loop stays null when Awake found no scene.
    if (!loop_) return;
    loop_->CallAfter(
        kFirstScreenDelay, [this] { OpenFirstScreen(); }, &Life());
}

void GameSceneInitializer::LogFault(const char* step) {
    // Any registered asset gives access to the log; the home state stands in when there is no
    // tutorials controller.
    Asset* any = _tutorialsController ? static_cast<Asset*>(_tutorialsController) : _homeState;
    if (any && any->IsRegistered())
        any->Context().logging.Kestro().Exception(ExceptionInfo::FromCurrent(), LogSeverity::Error,
                                                  std::string("Start-up failed while ") + step);
}

void GameSceneInitializer::OpenFirstScreen() {
    // A failure ends the sequence and leaves the loading screen, as a faulted task would.
    try {
        if (_tutorialCompleted && _tutorialCompleted->Value()) {
            if (_homeState) _homeState->Activate();
        } else if (_tutorialsController) {
            _tutorialsController->StartTutorial();
        }
    } catch (...) {
        LogFault("opening the first screen");
        return;
    }
    // One whole frame later: a next-frame call made from the routines phase would still run in this one.
    int64_t chosenAt = loop_->FrameCount();
    removeLoading_ = loop_->EveryFrame(
        [this, chosenAt] {
            // Chosen in frame 100, the screen stays for any call in frame 100 and goes at the
            // first one in frame 101.
            if (loop_->FrameCount() <= chosenAt) return;
            loop_->Cancel(removeLoading_);
            if (engine::Node* n = loadingRef_.Get(); n && GetScene()) GetScene()->Destroy(*n);
        },
        &Life());
}

}  // namespace kestro
