// The dice-skin catalogue and texture cache. Targets: the catalogue's start on a 500-skin document
// (read, order, ownership, repair) <= 2 ms; GetTexture of a loaded skin, with its unload check over 30
// loaded textures, <= 2 us.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchContext.h"
#include "economy/DiceCollectionHandler.h"
#include "economy/DiceTextureSource.h"
#include "economy/DiceTexturesController.h"
#include "events/RetentionCalendarSystem.h"
#include "match/ui/DiceController.h"

namespace {

using namespace kestro;

// The catalogue handler with the variables it reads, wired but not enabled. Each benchmark calls
// EnableAll itself, because the texture benchmark has more assets to create and wire first. The
// context comes first among the members, as the references after it are bound through its
// registry.
struct Catalogue {
    bench::BenchContext w;
    SimpleEvent& mainInit = w.registry.Create<SimpleEvent>("MainInitHandled");
    DiceCollectionVariable_Configurable& document =
        w.registry.Create<DiceCollectionVariable_Configurable>("DiceCollectionVariable");
    ListVariable_String& unlocked = w.registry.Create<ListVariable_String>("PlayerData_UnlockedDice");
    StringVariable& selected = w.registry.Create<StringVariable>("PlayerData_SelectedDice");
    RetentionCalendarDataVariable& calendarData =
        w.registry.Create<RetentionCalendarDataVariable>("PlayerData_RetentionCalendar");
    RetentionCalendarSystem& calendar = w.registry.Create<RetentionCalendarSystem>("RetentionCalendarSystem");
    IntVariable& level = w.registry.Create<IntVariable>("PlayerData_CurrentLevel");
    DiceCollectionHandler& dice = w.registry.Create<DiceCollectionHandler>("DiceCollectionHandler");

    Catalogue() {
        calendar._data = &calendarData;
        dice._onMainSystemsInitialized = &mainInit;
        dice._diceCollectionVariableConfigurable = &document;
        dice._unlockedDice = &unlocked;
        dice._selectedDice = &selected;
        dice._retentionCalendarSystem = &calendar;
        dice._currentLevel = &level;
    }
};

// 500 skins in authoring order: a fifth free, a tenth special, prices in steps.
std::string FiveHundredSkins() {
    std::string doc = R"({"d":[)";
    for (int i = 0; i < 500; ++i) {
        // 37 shares no factor with 500, so each id from 0 to 499 comes up once, but out of order:
        // 0, 37, 74, and after 481 comes 518 - 500 = 18. That leaves the ordering step real work
        // to do.
        int id = (i * 37) % 500;
        doc += (i ? "," : "") + std::string(R"({"a":"Dice/)") + std::to_string(id) + R"(","n":"dice_name_)" +
               std::to_string(id) + "\"";
        // Entries with i divisible by 5 have no price field at all. The others step from 0 to 800:
        // i = 7 gives 700, while i = 9 writes an explicit 0.
        if (i % 5) doc += R"(,"c":)" + std::to_string(100 * (i % 9));
        // These 50 entries are never multiples of 5, so each special skin also carries a price
        // field: i = 3 is special at 300.
        if (i % 10 == 3) doc += R"(,"isEpicRaceDice":true)";
        doc += "}";
    }
    return doc + "]}";
}

void BM_DiceCatalogueStartOf500Skins(benchmark::State& state) {
    Catalogue c;
    c.w.registry.EnableAll();
    const std::string doc = FiveHundredSkins();
    std::vector<std::string> owned;
    // The owned ids run from 0 to 59 * 7 = 413, all of them in the document.
    for (int i = 0; i < 60; ++i) owned.push_back("Dice/" + std::to_string(i * 7));
    for (auto _ : state) {
        // All three inputs are put back in each iteration, because the start repairs the
        // selection; without this only the first pass would time the repair. The cost of the reset
        // is part of the measured time.
        c.document.LoadOverride(doc);
        c.unlocked.MutableValue() = owned;
        c.selected.MutableValue() = "Dice/999";  // not listed: repaired
        c.dice.Initialize();
        benchmark::DoNotOptimize(c.dice.DiceCount());
        // Delivers the notifications this start has queued, so they are paid for here and do not
        // pile up over the iterations.
        c.w.ctx.dispatcher.Update();
    }
}
BENCHMARK(BM_DiceCatalogueStartOf500Skins)->Unit(benchmark::kMicrosecond);

// Answers at once with a small picture.
class InstantSource : public DiceTextureSource {
  public:
    // Calls done before returning and reports no progress, so a texture is ready as soon as it has
    // been asked for.
    void Load(int, std::function<void(float)>, Done done) override {
        done({std::make_shared<const engine::ImageData>(engine::ImageData::Solid(7, 1, 1, 1, 1)), ""});
    }
};

void BM_DiceTextureOfALoadedSkinAmong30(benchmark::State& state) {
    Catalogue c;
    auto& source = c.w.registry.Create<InstantSource>("DiceTextureSource");
    auto& material = c.w.registry.Create<DiceFaceSprites>("DiceMaterial_Player");
    auto& textures = c.w.registry.Create<DiceTexturesController>("DiceTexturesController");
    textures._diceCollectionHandler = &c.dice;
    textures._textureSource = &source;
    textures._selectedDice = &c.selected;
    textures._diceMaterial = &material;
    c.w.registry.EnableAll();
    textures.Initialize();
    // 30 loaded: the default, the equipped one and 28 pinned.
    c.selected.MutableValue() = "Dice/1";
    for (int id = 0; id < 30; ++id) {
        const std::string address = "Dice/" + std::to_string(id);
        // Ids 2 to 29 are the 28 pinned ones. The pin comes before the request, since GetTexture
        // also runs the unload check and could drop a skin that nothing uses.
        if (id > 1) textures.AddOverrideDiceUsage(address);
        auto t = textures.GetTexture(address);
        benchmark::DoNotOptimize(t.Result());
    }
    c.w.loop.Frames(1);
    // Fewer than 30 would mean the unload check had dropped some, and the loop below would then
    // time a smaller cache than its name says.
    if (textures.LoadedTextures().size() != 30) state.SkipWithError("not 30 textures loaded");
    // The last skin loaded, and a pinned one, so the requests below find it in the cache and start
    // no load.
    const std::string asked = "Dice/29";
    for (auto _ : state) {
        auto t = textures.GetTexture(asked);
        benchmark::DoNotOptimize(t.Result());
    }
}
BENCHMARK(BM_DiceTextureOfALoadedSkinAmong30);

}  // namespace
