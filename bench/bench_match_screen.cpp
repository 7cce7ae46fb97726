// A headless frame of the match screen while the five dice spin (target: at most 0.5 ms): the whole
// screen built by the game's content, a solo match running, and a new roll whenever the dice settle.
#include <benchmark/benchmark.h>

#include <array>

#include "BenchContext.h"
#include "dice/DiceContent.h"
#include "dice/DiceRollSystem.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/TtfFont.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameData.h"
#include "foundation/Systems.h"
#include "foundation/UIContent.h"
#include "match/GameModeBase.h"
#include "match/MatchContent.h"
#include "match/MatchEvents.h"
#include "match/ui/DiceController.h"
#include "match/ui/MatchScreenContent.h"
#include "shell/ShellContent.h"
#include "shell/StartUpSceneLoader.h"

namespace {
using namespace kestro;

// The screen is built and the match started before the timed loop, so an iteration costs one frame
// plus, when no die reports isRolling, the calls that start the next roll.
void BM_MatchScreenFrameWhileDiceRoll(benchmark::State& state) {
    bench::BenchContext b;
    // Declared before the scene, which is given its address: locals are destroyed in reverse
    // order, so the font outlives the scene.
    engine::TtfFont font;
    engine::Scene scene(b.loop);
    scene.SetDefaultFont(&font);
    StartUpSceneLoader scenes(scene);
    auto& reg = b.registry;
    reg.Create<SimpleEvent>(assets::MainInit);
    reg.Create<SimpleEvent>(assets::MainInitHandled);
    reg.Create<QuelloryAutoInitializer>(assets::AutoInitializer);
    reg.Create<QuelloryGameData>(assets::PlayerData);
    CreateDiceContent(reg);
    CreateMatchContent(reg);
    CreateUIContent(reg);
    CreateShellContent(reg, scenes);
    CreateMatchScreenContent(reg, scenes);
    reg.EnableAll();
    reg.Get<UISystem>(assets::UISystem).Initialize();
    scenes.LoadScene(StartUpSceneLoader::kGameScene);
    reg.Get<GameModeBaseEvent>(match_assets::OnGameModeStartGame)
        .Invoke(&reg.Get<GameModeBase>(match_assets::GameModeSolo));
    // These frames run outside the timed loop, so whatever the match start leaves for them is not
    // measured.
    b.loop.Frames(30);

    auto& rolls = reg.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
    std::vector<DiceController*> dice = scene.FindByPath("MatchCanvas/MatchScreen/Content/DiceTray/Set0")
                                            ->GetComponentsInChildren<DiceController>(true);
    const std::array<int, 5> faces[2] = {{1, 2, 3, 4, 5}, {6, 6, 2, 2, 4}};
    int which = 0, rollsStarted = 0;
    for (auto _ : state) {
        bool spinning = false;
        // One die still rolling holds back the next roll. An empty list would leave this false and
        // start a roll every frame.
        for (auto* d : dice) spinning = spinning || d->isRolling;
        if (!spinning) {
            rolls.SetCurrentRoll(1);
            // The index flips before it is used: the first roll shows 6 6 2 2 4, the second 1 2 3
            // 4 5, so consecutive rolls differ at every die.
            rolls.Roll(faces[which ^= 1], false);
            ++rollsStarted;
        }
        b.loop.Frames(1);
    }
    // A plain total over the run, not a rate, so it grows with the iteration count.
    state.counters["rolls"] = rollsStarted;
}
BENCHMARK(BM_MatchScreenFrameWhileDiceRoll)->Unit(benchmark::kMicrosecond);

}  // namespace
