/*
 * Drives AssetInjector against a fake remote store, then checks FolderRemoteAssetService on real
 * files. Create waits for its condition, downloads if the store reports bytes still to fetch and
 * hands over a handle, or a null one after a cancel, a failed download or a refused address. The
 * handle shares one loaded asset among its users and releases it when the last one has let go.
 * Answers are queued, so they arrive only when the world runs frames or the queue is drained.
 */
#include <filesystem>
#include <fstream>

#include "foundation/AssetInjector.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

// A remote store whose answers arrive through the dispatcher, like a real backend's.
class FakeRemoteAssets final : public engine::RemoteAssetService {
  public:
    explicit FakeRemoteAssets(Dispatcher& d) : dispatcher(d) {}
    Dispatcher& dispatcher;
    std::map<std::string, int64_t> remoteBytes;  // still to download
    bool failDownloads = false;
    int loads = 0, releases = 0, downloads = 0;

    void GetDownloadSize(const std::string& a, std::function<void(int64_t)> done) override {
        // An address that is not in the map answers 0, which lets Create go on without a download.
        int64_t n = remoteBytes.count(a) ? remoteBytes[a] : 0;
        dispatcher.RunOnMain([done, n] { done(n); });
    }
    void Download(const std::string& a, std::function<void(float)> progress,
                  std::function<void(bool, const std::string&)> done) override {
        ++downloads;
        dispatcher.RunOnMain([=, this] {
            if (progress) progress(0.5f), progress(1.f);
            // Success removes the entry, so the next size query answers 0. A failure keeps it, and
            // the asset still counts as not downloaded. The flag is read when the answer runs, not
            // when the download is requested.
            if (!failDownloads) remoteBytes.erase(a);
            done(!failDownloads, failDownloads ? "offline" : "");
        });
    }
    void Load(
        const std::string& a,
        std::function<void(std::shared_ptr<const engine::RemoteAsset>, const std::string&)> done) override {
        ++loads;
        // Loads succeed with the same three bytes whatever the address; failures are played
        // through Download only.
        dispatcher.RunOnMain([=] {
            done(std::make_shared<engine::RemoteAsset>(engine::RemoteAsset{a, {1, 2, 3}}), "");
        });
    }
    void Release(const std::string&) override { ++releases; }
};

class AssetInjectorTest : public testing::GameTest {
  protected:
    FakeRemoteAssets remote{ctx.dispatcher};
    AssetManagementSystem& assets = registry.Create<AssetManagementSystem>("AssetManagementSystem");
    std::shared_ptr<AssetInjector> handle;
    // A null handle is a possible answer, so this flag tells a refusal from a Create that is still
    // waiting.
    bool created = false;

    AssetInjectorTest() {
        assets._service = &remote;
        registry.EnableAll();
    }
    void Create(const std::string& address, std::function<bool()> condition = {},
                std::function<bool()> cancelled = {}, std::function<void()> onDownloadNeeded = {},
                std::vector<float>* progress = nullptr) {
        AssetInjector::Create(
            assets, address, std::move(condition),
            [progress](float p) {
                if (progress) progress->push_back(p);
            },
            std::move(cancelled), std::move(onDownloadNeeded), true,
            [this](std::shared_ptr<AssetInjector> h) {
                created = true;
                handle = std::move(h);
            });
        // One frame is enough for the size answer and the download to come through, so a test can
        // check the handle right away when no condition holds it back.
        world->Frames(1);
    }
};

TEST_F(AssetInjectorTest, DownloadsWhenNeededThenLoadsOncePerUse) {
    remote.remoteBytes["Dice/12"] = 5000;
    int needed = 0;
    std::vector<float> progress;
    Create(
        "Dice/12", {}, {}, [&] { ++needed; }, &progress);
    ASSERT_TRUE(handle);
    EXPECT_EQ(needed, 1);
    EXPECT_EQ(progress.back(), 1.f);

    // The two ints serve only as identities: their addresses stand for two users of the same
    // asset.
    int a = 0, b = 0;
    std::shared_ptr<const engine::RemoteAsset> got;
    handle->LoadAsset(&a, false, [&](auto asset) { got = asset; });
    handle->LoadSprite(&b, false, {});  // while the first load runs: no second load
    world->Frames(1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->bytes.size(), 3u);
    EXPECT_EQ(remote.loads, 1);
    handle->LoadAsset(&a, true, {});  // forced
    world->Frames(1);
    EXPECT_EQ(remote.loads, 2);

    // Counted from here, so a release made by the forced reload does not disturb the final check.
    int releasesBefore = remote.releases;
    handle->UnloadAsset(&a, false);
    world->Frames(2);
    EXPECT_TRUE(handle->assetInMemory);  // b still holds it
    handle->UnloadAsset(&b, false);
    handle->LoadAsset(&b, false, {});  // taken again before the next frame: kept
    world->Frames(2);
    EXPECT_TRUE(handle->assetInMemory);
    // With true the asset goes at once, without waiting for a frame. The whole sequence of unloads
    // must end in a single release.
    handle->UnloadAsset(&b, true);
    EXPECT_FALSE(handle->assetInMemory);
    EXPECT_EQ(remote.releases, releasesBefore + 1);
}

TEST_F(AssetInjectorTest, ConditionCancelFailureAndUnsafeAddresses) {
    bool ready = false, cancel = false;
    Create("Dice/3", [&] { return ready; });
    world->Frames(3);
    EXPECT_FALSE(created);
    ready = true;
    world->Frames(2);
    EXPECT_TRUE(created && handle);

    created = false;
    // This condition never holds, so only the cancel can end the wait, and it still has to call
    // back, with a null handle.
    Create(
        "Dice/4", [] { return false; }, [&] { return cancel; });
    cancel = true;
    world->Frames(2);
    EXPECT_TRUE(created);
    EXPECT_FALSE(handle);

    remote.remoteBytes["Dice/5"] = 10;
    remote.failDownloads = true;
    created = false;
    Create("Dice/5");
    world->Frames(2);
    EXPECT_TRUE(created);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(world->Logged("Download of \"Dice/5\" failed: offline", "Assets", LogSeverity::Error));

    // The fake has nothing to download for these addresses and would load them, so a null handle
    // can only mean that the address itself was refused.
    for (const char* bad : {"../secrets", "/etc/passwd", "Dice/../../x", "Dice\\1", "", "a b"}) {
        SCOPED_TRACE(bad);
        created = false;
        Create(bad);
        EXPECT_TRUE(created);
        EXPECT_FALSE(handle);
    }
    // The one download is the failed attempt at "Dice/5", which is not retried.
    EXPECT_EQ(remote.downloads, 1);
}

TEST(FolderRemoteAssetServiceTest, ReadsFilesBelowItsRootOnly) {
    auto root = std::filesystem::temp_directory_path() / "kestro_remote_assets_test";
    std::filesystem::create_directories(root / "Dice");
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the service reads it.
    std::ofstream(root / "Dice" / "7.png", std::ios::binary) << "PNGDATA";
    engine::MainThreadQueue q;
    engine::FolderRemoteAssetService service(root.string(),
                                             [&](std::function<void()> fn) { q.Post(std::move(fn)); });
    std::shared_ptr<const engine::RemoteAsset> ok, missing, escaped;
    std::string why;
    service.Load("Dice/7.png", [&](auto a, const std::string&) { ok = a; });
    service.Load("Dice/8.png", [&](auto a, const std::string&) { missing = a; });
    // This path leads back to the very file that loads above. Its refusal shows that the address
    // is judged by its form and not by where it ends up.
    service.Load("../kestro_remote_assets_test/Dice/7.png", [&](auto a, const std::string& e) {
        escaped = a;
        why = e;
    });
    q.Drain();
    ASSERT_TRUE(ok);
    EXPECT_EQ(std::string(ok->bytes.begin(), ok->bytes.end()), "PNGDATA");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(escaped);
    EXPECT_EQ(why, "unsafe address");
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace kestro
