#pragma once
// Carries the game scene from the loading screen to the first screen: once the systems have started it
// waits 0.33 s, opens the home screen (tutorial completed) or starts the first-match tutorial, and one
// frame later destroys the loading screen. It acts once per scene load.
#include "engine/FrameLoop.h"
#include "engine/scene/Node.h"
#include "foundation/Events.h"
#include "foundation/UIStateBase.h"
#include "foundation/Variables.h"

namespace kestro {

class TutorialsController;

class GameSceneInitializer : public engine::Component {
  public:
    Required<BoolVariable> _tutorialCompleted{"_tutorialCompleted"};
    Required<SimpleEvent> _onSystemsInitializeComplete{"_onSystemsInitializeComplete"};
    Required<UIState> _homeState{"_homeState"};
    Required<TutorialsController> _tutorialsController{"_tutorialsController"};
    Required<engine::Node> _loadingScreen{"_loadingScreen"};

    static constexpr double kFirstScreenDelay = 0.33;

    void OnSystemsInitializeComplete();
    void StartGame();
    // Subscribes at creation: the event must not be missed.
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    void OpenFirstScreen();
    void LogFault(const char* step);
    Subscription initSub_;
    engine::FrameLoop* loop_ = nullptr;
    engine::NodeRef loadingRef_;
    engine::TimerHandle removeLoading_;
};

// Raises the systems' main start event once, when the game scene starts.
class SystemsStartTrigger : public engine::Component {
  public:
    Required<SimpleEvent> _mainInit{"_mainInit"};
    void Start() override {
        if (_mainInit) _mainInit->Invoke();
    }
};

}  // namespace kestro
