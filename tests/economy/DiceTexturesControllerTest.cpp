// The skin texture cache over a fake source that answers when told (slow), with none (fail) or with
// an error; and the folder source over real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "economy/DiceSkinPainter.h"
#include "economy/DiceSkinsTestWorld.h"
#include "economy/DiceTextureSource.h"
#include "economy/DiceTexturesController.h"
#include "engine/RemoteAssets.h"
#include "foundation/AssetInjector.h"
#include "match/ui/DiceController.h"

namespace kestro {
namespace {

using Texture = DiceTexturesController::Texture;

// Runs the texture cache against a fake source whose answers the test times, then the folder
// source against PNG files in a temporary folder. A cache test starts the catalogue, which starts
// the cache, then asks for textures through small coroutines and ends the waiting loads by hand.
// What counts is how often the source was asked, what the cache still holds, and which picture the
// dice material shows. Frames run between the steps so that queued work and variable changes take
// effect before the checks. The pictures served are drawn from the skin's id.
Texture Picture(int id) {
    return std::make_shared<const engine::ImageData>(DiceSkinPainter::Atlas(id, 8));
}

// Answers inside `Load` when an answer was set for the id, and otherwise keeps the callback until
// `Finish`. Tests use the first for skins that are not their subject and the second to choose the
// moment and order of replies.
class FakeTextureSource : public DiceTextureSource {
  public:
    enum class Answer { Later, Texture, None, Error };
    std::map<int, Answer> answers;  // Later when not given
    // Indexing a map adds the missing key, so `loads.size()` equals the number of ids asked for
    // only while a test has not read the count of another id.
    std::map<int, int> loads;
    // Kept after `Finish`, so finishing an id a second time also tells the callbacks of its
    // earlier loads.
    std::map<int, std::vector<std::function<void(float)>>> progress;
    std::map<int, std::vector<Done>> waiting;

    void Load(int id, std::function<void(float)> onProgress, Done done) override {
        ++loads[id];
        progress[id].push_back(onProgress);
        Answer a = answers.count(id) ? answers[id] : Answer::Later;
        if (a == Answer::Later) {
            waiting[id].push_back(std::move(done));
            return;
        }
        Reply(done, a, id);
    }
    // Ends the waiting loads of `id`, telling their progress first.
    void Finish(int id, Answer a) {
        for (auto& p : progress[id])
            if (p) p(1.f);
        // Taken out and erased before replying, because a reply can lead to a new load of the same
        // id. That load would add to the list being walked; this way it starts a fresh one and
        // waits for the next `Finish`.
        auto done = std::move(waiting[id]);
        waiting.erase(id);
        for (auto& d : done) Reply(d, a, id);
    }

  private:
    // None and error both carry a null texture and differ just in the error text. `Later` matches
    // no branch, so it replies nothing.
    static void Reply(const Done& done, Answer a, int id) {
        if (a == Answer::Texture) done({Picture(id), ""});
        if (a == Answer::None) done({nullptr, ""});
        if (a == Answer::Error) done({nullptr, "connection reset"});
    }
};
using Answer = FakeTextureSource::Answer;

class DiceTexturesTest : public testing::DiceSkinsTest {
  protected:
    FakeTextureSource& source = registry.Create<FakeTextureSource>("DiceTextureSource");
    DiceFaceSprites& material = registry.Create<DiceFaceSprites>("DiceMaterial_Player");
    DiceTexturesController& textures = registry.Create<DiceTexturesController>("DiceTexturesController");
    // Owns the running requests. Declared last, it is destroyed first, before the base fixture's
    // world.
    engine::TaskScope scope;

    // Just `Dice/0` is free, so the start gives no other skin.
    static constexpr const char* kDoc =
        R"({"d":[{"a":"Dice/0"},{"a":"Dice/1","c":5},{"a":"Dice/2","c":5},{"a":"Dice/3","c":5}]})";

    DiceTexturesTest() {
        textures._diceCollectionHandler = &dice;
        textures._textureSource = &source;
        textures._selectedDice = &selected;
        textures._diceMaterial = &material;
    }
    // Starts the catalogue and with it the cache, "Dice/0" answering at once.
    void StartCache() {
        // Set before the start, because the cache asks for the default skin while starting and
        // would otherwise be left waiting.
        source.answers[0] = Answer::Texture;
        Start(kDoc);
        world->Frames(2);
        ASSERT_TRUE(textures.IsInitialized());
    }
    // A request whose answer lands in `out` (set to a marker until it ends).
    struct Request {
        // Tells a request that still waits from one answered with none, since the texture is null
        // in both.
        bool done = false;
        Texture texture;
    };
    // The coroutine begins within this call. If the cache can answer without waiting, `r.done` is
    // already true on return, and several tests check just that.
    void Ask(const std::string& address, Request& r, std::function<void(float)> progress = nullptr) {
        scope.Run(Await(address, r, std::move(progress)));
    }
    // The address is taken by value so that it lives in the coroutine's frame; a reference to the
    // caller's temporary string would dangle after the first wait. `r` is a reference, so the
    // `Request` must outlive the load: finish it before the variable goes out of scope.
    engine::Task<void> Await(std::string address, Request& r, std::function<void(float)> progress) {
        r.texture = co_await textures.GetTexture(address, std::move(progress));
        r.done = true;
    }
};

TEST_F(DiceTexturesTest, TheCacheStartsWithTheCatalogueAndKeepsTheDefault) {
    EXPECT_FALSE(textures.IsInitialized());
    StartCache();
    EXPECT_TRUE(textures.IsLoaded("Dice/0"));
    // The equipped skin is `Dice/0` too, so the start has two needs for the same picture.
    EXPECT_EQ(source.loads[0], 1) << "the default and the equipped skin share one load";
    EXPECT_EQ(material.Atlas(), textures.LoadedTextures()[0].texture);
}

// The second request joins the load already in flight instead of asking the source again. Its
// progress callback is dropped, but its answer is the same texture object as the first one's.
TEST_F(DiceTexturesTest, RequestsForOneSkinShareOneLoadAndOnlyTheFirstFollowsItsProgress) {
    StartCache();
    Request a, b;
    std::vector<float> first, second;
    Ask("Dice/1", a, [&](float p) { first.push_back(p); });
    Ask("Dice/1", b, [&](float p) { second.push_back(p); });
    world->Frames(1);
    EXPECT_EQ(source.loads[1], 1);
    EXPECT_TRUE(textures.IsLoading("Dice/1"));
    EXPECT_FALSE(a.done || b.done);
    source.Finish(1, Answer::Texture);
    world->Frames(1);
    ASSERT_TRUE(a.done && b.done);
    ASSERT_TRUE(a.texture);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(first, std::vector<float>{1.f});
    EXPECT_TRUE(second.empty());
    EXPECT_FALSE(textures.IsLoading("Dice/1"));
}

// A load that gives nothing, or fails with an error, answers none to every waiter and leaves no
// in-flight entry behind: the next request loads again.
TEST_F(DiceTexturesTest, AFailedLoadAnswersNoneToEveryWaiterAndCanBeTriedAgain) {
    StartCache();
    for (Answer failure : {Answer::None, Answer::Error}) {
        SCOPED_TRACE(failure == Answer::None ? "none" : "error");
        // Counts afresh for each kind of failure: one load shared by `a` and `b`, then one for
        // `again`, makes the 2 expected below.
        source.loads[2] = 0;
        Request a, b;
        Ask("Dice/2", a);
        Ask("Dice/2", b);
        source.Finish(2, failure);
        world->Frames(1);
        EXPECT_TRUE(a.done && b.done);
        EXPECT_FALSE(a.texture || b.texture);
        EXPECT_FALSE(textures.IsLoading("Dice/2"));
        EXPECT_FALSE(textures.IsLoaded("Dice/2"));
        Request again;
        Ask("Dice/2", again);
        EXPECT_EQ(source.loads[2], 2);
        // Ends the third request within the round, as `again` is destroyed at the end of the loop
        // body and its coroutine would still write to it.
        source.Finish(2, failure);
        world->Frames(1);
    }
    EXPECT_TRUE(world->Logged("connection reset"));
}

TEST_F(DiceTexturesTest, ALoadedSkinIsAnsweredWithoutALoadAfterTheUnloadCheck) {
    StartCache();
    // Pinned before loading: `Dice/1` is neither the default nor equipped, so without a pin a
    // completed request would release it.
    textures.AddOverrideDiceUsage("Dice/1");
    Request a;
    Ask("Dice/1", a);
    source.Finish(1, Answer::Texture);
    world->Frames(1);
    // A skin no one needs any more is released by the next completed request, answered at once.
    textures.AddOverrideDiceUsage("Dice/3");
    Request b;
    Ask("Dice/3", b);
    source.Finish(3, Answer::Texture);
    world->Frames(1);
    textures.RemoveOverrideDiceUsage("Dice/3");
    // Removing the pin frees nothing by itself; the skin goes when the request for `Dice/1` below
    // completes and the unload check runs.
    EXPECT_TRUE(textures.IsLoaded("Dice/3"));
    Request c;
    Ask("Dice/1", c);
    EXPECT_TRUE(c.done) << "answered within the call";
    EXPECT_EQ(c.texture, a.texture);
    EXPECT_EQ(source.loads[1], 1);
    EXPECT_FALSE(textures.IsLoaded("Dice/3"));
}

// Pins are counted per address. `Dice/1` starts with one, goes to two and back to one in the
// second step, and the third step touches another address. The first `unpin` after the loop
// therefore brings it to zero.
TEST_F(DiceTexturesTest, PinsKeepASkinUntilTheLastIsRemovedAndTheNextRequestEnds) {
    StartCache();
    auto pin = [&] { textures.AddOverrideDiceUsage("Dice/1"); };
    auto unpin = [&] { textures.RemoveOverrideDiceUsage("Dice/1"); };
    pin();
    Request a;
    Ask("Dice/1", a);
    source.Finish(1, Answer::Texture);
    world->Frames(1);
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step kept[] = {
        {"pinned once", [] {}},
        {"pinned twice, unpinned once", [&] { pin(), unpin(); }},
        {"another address unpinned", [&] { textures.RemoveOverrideDiceUsage("Dice/2"); }},
    };
    for (const Step& s : kept) {
        SCOPED_TRACE(s.what);
        s.act();
        // Runs the check directly, so that each step is tested against a real chance to release
        // the skin.
        textures.CheckUnloadDice();
        EXPECT_TRUE(textures.IsLoaded("Dice/1"));
    }
    unpin();
    EXPECT_TRUE(textures.IsLoaded("Dice/1")) << "an unpin runs no unload check";
    unpin();  // no pin left: nothing happens
    Request b;
    // `Dice/0` is already loaded, so this request completes within the call and its unload check
    // releases `Dice/1` before the next line.
    Ask("Dice/0", b);
    EXPECT_FALSE(textures.IsLoaded("Dice/1")) << "released at the next completed request";
    EXPECT_TRUE(textures.IsLoaded("Dice/0")) << "the default is always kept";
}

// The failed load changes the equipped variable itself, not just the picture, so the stored choice
// and the dice agree again.
TEST_F(DiceTexturesTest, AnEquippedSkinThatCannotLoadFallsBackToTheDefault) {
    StartCache();
    selected.SetValue("Dice/2");
    world->Frames(1);
    source.Finish(2, Answer::Error);
    // Leaves time for the fallback to set the variable and for that change to be applied to the
    // material.
    world->Frames(2);
    EXPECT_EQ(selected.Value(), "Dice/0");
    EXPECT_EQ(material.Atlas(), textures.LoadedTextures()[0].texture) << "the dice show the default";
}

// When the default itself fails there is nothing left to fall back to. Equipping it again after
// each failure would ask the source without end, so the number of loads must settle.
TEST_F(DiceTexturesTest, AFailingDefaultStaysEquippedAndIsNotTriedInALoop) {
    source.answers[0] = Answer::None;
    storedSelected = "Dice/3";
    source.answers[3] = Answer::None;
    const Texture before = material.Atlas();
    Start(kDoc);
    world->Frames(5);
    EXPECT_EQ(selected.Value(), "Dice/0");
    EXPECT_LE(source.loads[0], 3) << "the start's load, the first apply's and the fallback's, no more";
    const int loads = source.loads[0];
    // Ten more frames with an unchanged count show that the loads have stopped and are not just
    // slow.
    world->Frames(10);
    EXPECT_EQ(source.loads[0], loads);
    EXPECT_EQ(material.Atlas(), before) << "the dice keep the look they had";
}

// Loads may end in another order than the skins were equipped. `Dice/2` arrives first and is
// shown; the late `Dice/1` must be dropped because it is no longer the equipped skin when it
// arrives.
TEST_F(DiceTexturesTest, ASlowEarlierSkinNeverCoversTheOneEquippedAfterIt) {
    StartCache();
    selected.SetValue("Dice/1");
    world->Frames(1);
    selected.SetValue("Dice/2");
    world->Frames(1);
    source.Finish(2, Answer::Texture);
    world->Frames(1);
    const Texture second = material.Atlas();
    source.Finish(1, Answer::Texture);
    world->Frames(2);
    EXPECT_EQ(material.Atlas(), second);
    EXPECT_EQ(selected.Value(), "Dice/2");
}

// The cache may let go of the skin the dice show while the next one loads; the dice keep theirs (it
// stays alive with them) until the next is set, so they never draw a released picture.
TEST_F(DiceTexturesTest, TheDiceHoldTheirTextureUntilTheNextOneIsSet) {
    StartCache();
    source.answers[1] = Answer::Texture;
    selected.SetValue("Dice/1");
    world->Frames(2);
    // Holding the pointer here keeps its memory from being reused, so the comparisons below
    // reliably tell the old picture from a new one.
    const Texture first = material.Atlas();
    ASSERT_TRUE(textures.IsLoaded("Dice/1"));
    selected.SetValue("Dice/2");
    world->Frames(1);
    Request other;
    Ask("Dice/0", other);  // a completed request: Dice/1 is no longer needed
    EXPECT_FALSE(textures.IsLoaded("Dice/1"));
    EXPECT_EQ(material.Atlas(), first);
    // Each face sprite refers to the picture as well, so the faces and the atlas must change
    // together.
    for (auto& face : material.faces) EXPECT_EQ(face->image, first);
    source.Finish(2, Answer::Texture);
    world->Frames(2);
    EXPECT_NE(material.Atlas(), first);
    for (auto& face : material.faces) EXPECT_EQ(face->image, material.Atlas());
}

// The spelling is checked before the source is asked, so these requests end within the call.
// `Dice/007` is refused and not read as skin 7.
TEST_F(DiceTexturesTest, TextsThatAreNoSkinAddressGetNoneWithoutALoad) {
    StartCache();
    for (const char* address : {"Dice/007", "Dice/-1", "Dice/../x", "", "Dice/99999999999"}) {
        SCOPED_TRACE(address);
        Request r;
        Ask(address, r);
        EXPECT_TRUE(r.done);
        EXPECT_FALSE(r.texture);
    }
    EXPECT_EQ(source.loads.size(), 1u) << "only the default was ever loaded";
}

// ---------------------------------------------------------------------------------------------------
// The folder source over real files.

class FolderDiceTexturesTest : public ::testing::Test {
  protected:
    testing::TestWorld world;
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("kestro-dice-textures-" + std::to_string(::getpid()));
    // Answers are posted to the world's dispatcher and arrive while frames run. The world is
    // declared above, so it is built before the service and destroyed after it.
    engine::FolderRemoteAssetService service{
        root.string(), [this](std::function<void()> fn) { world.ctx.dispatcher.RunOnMain(std::move(fn)); }};
    AssetManagementSystem& assets = world.registry.Create<AssetManagementSystem>("AssetManagementSystem");
    FolderDiceTextureSource& source = world.registry.Create<FolderDiceTextureSource>("DiceTextureSource");

    FolderDiceTexturesTest() {
        // Clears what an aborted run with the same process id may have left behind.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "dice");
        assets._service = &service;
        source._assetManagementSystem = &assets;
        source._folder = (root / "dice").string();
        world.registry.EnableAll();
    }
    ~FolderDiceTexturesTest() override { std::filesystem::remove_all(root); }
    // Called after the assets are enabled, so the source cannot rely on a folder listing taken at
    // that point. The temporary stream closes at the end of the statement, which puts the bytes on
    // disk before a load reads them.
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(root / "dice" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    DiceTextureSource::Result Load(int id) {
        // Filled through a reference by the callback, so the answer has to come within the three
        // frames below. If none comes, the failed assertion prints "no answer".
        DiceTextureSource::Result out{nullptr, "no answer"};
        source.Load(id, nullptr, [&](DiceTextureSource::Result r) { out = std::move(r); });
        world.Frames(3);
        return out;
    }
};

TEST_F(FolderDiceTexturesTest, AnAuthoredPictureIsServedAndTheOthersAreDrawnFromTheirId) {
    // 70 by 10 pixels gives seven square faces of 10. PNG is lossless, so the pixels can be
    // compared exactly after the round trip.
    engine::ImageData authored = engine::ImageData::Solid(70, 10, 200, 10, 10);
    Write("5.png", engine::EncodePng(authored));
    Write("007.png", engine::EncodePng(authored));  // not the spelling of an id: not authored
    auto five = Load(5);
    ASSERT_TRUE(five.texture) << five.error;
    EXPECT_EQ(five.texture->rgba, authored.rgba);
    auto seven = Load(7);
    ASSERT_TRUE(seven.texture);
    // Parsing file names as numbers would have served `007.png` here; the file has to be named
    // exactly `7.png`.
    EXPECT_EQ(seven.texture->rgba, DiceSkinPainter::Atlas(7).rgba);
    auto zero = Load(0);
    ASSERT_TRUE(zero.texture);
    EXPECT_EQ(zero.texture->width, DiceSkinPainter::kCells * DiceSkinPainter::kCellSize);
    // Every skin its own look.
    std::set<std::vector<uint8_t>> looks;
    // A set keeps equal pixel buffers once, so a size of 40 means that no two of these ids look
    // alike.
    for (int id = 0; id < 40; ++id) looks.insert(DiceSkinPainter::Face(id, 3, 16).rgba);
    EXPECT_EQ(looks.size(), 40u);
}

// A missing file gets a drawn picture, but a file that is there and cannot be used gives none,
// with an error text. The drawing does not cover up a broken file.
TEST_F(FolderDiceTexturesTest, FilesThatAreNoUsablePngGiveNone) {
    std::vector<uint8_t> good = engine::EncodePng(engine::ImageData::Solid(14, 2, 1, 2, 3));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
    std::vector<uint8_t> flipped = good;
    // Starts past the PNG signature and header chunk, which take the first 33 bytes, so the file
    // still begins like a valid PNG and the damage lies further in.
    for (size_t i = 40; i < flipped.size(); i += 3) flipped[i] ^= 0x5A;
    // The last two are valid PNG files refused for their size: 2049 is one above the limit, and 6
    // pixels across cannot give seven faces one pixel each.
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated", truncated},
        {"corrupt", flipped},
        {"too wide", engine::EncodePng(engine::ImageData::Solid(2049, 1, 0, 0, 0))},
        {"too narrow for seven faces", engine::EncodePng(engine::ImageData::Solid(6, 6, 0, 0, 0))},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(std::to_string(++id) + ".png", c.bytes);
    }
    // Starts the numbering over so that each case loads its own file, 101 to 106 in the order they
    // were written.
    id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = Load(++id);
        EXPECT_FALSE(r.texture);
        EXPECT_FALSE(r.error.empty());
    }
    // 2048 does not divide evenly by seven, so a usable width need not be a multiple of the face
    // count.
    Write("200.png", engine::EncodePng(engine::ImageData::Solid(2048, 2, 0, 0, 0)));
    EXPECT_TRUE(Load(200).texture) << "2048 a side is allowed";
}

}  // namespace
}  // namespace kestro
