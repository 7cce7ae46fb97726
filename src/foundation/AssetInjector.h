#pragma once
// Handles of remote assets (dice-skin textures and the like). Create makes sure the asset is
// downloaded; users then load it on their own behalf and unload it when they no longer show it. The
// asset stays in memory while any user holds it.
//
//   AssetInjector::Create(assets, "Dice/12", {}, onProgress, {}, onDownloadNeeded, true,
//                         [this](std::shared_ptr<AssetInjector> h) { handle_ = h; });
//   handle_->LoadAsset(this, false, [this](auto asset) { Show(asset); });
//   handle_->UnloadAsset(this, false);
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/RemoteAssets.h"
#include "foundation/Systems.h"

namespace kestro {

class ChannelLogger;

// The asset-management system: the remote asset service behind every injector.
class AssetManagementSystem : public QuellorySystem {
  public:
    Required<engine::RemoteAssetService> _service{"_service"};
    void Initialize() override;
    const ChannelLogger& Log() const;
};

class AssetInjector : public std::enable_shared_from_this<AssetInjector> {
  public:
    using Loaded = std::function<void(std::shared_ptr<const engine::RemoteAsset>)>;
    using Created = std::function<void(std::shared_ptr<AssetInjector>)>;

    std::string address;
    AssetManagementSystem* system = nullptr;
    std::shared_ptr<const engine::RemoteAsset> assetInMemory;

    // Makes a handle for `address` once `condition` holds (checked every frame; unset: at once), downloads
    // what is missing (calling `onDownloadNeeded` first when a download is needed, and `onProgressChanged`
    // on the way) and yields the handle; nullptr when the address is unsafe, the download failed or
    // `cancelled` answered true.
    static void Create(AssetManagementSystem& system, std::string address, std::function<bool()> condition,
                       std::function<void(float)> onProgressChanged, std::function<bool()> cancelled,
                       std::function<void()> onDownloadNeeded, bool autoReleaseHandle, Created onCreated);

    // Loads the asset on behalf of `from` (kept in memory; `forced` loads it again) and yields it; nullptr
    // when it cannot be loaded.
    void LoadAsset(const void* from, bool forced, Loaded onLoaded);
    void LoadSprite(const void* from, bool forced, Loaded onLoaded) {
        LoadAsset(from, forced, std::move(onLoaded));
    }
    // Ends the use by `from`. The last user's unload frees the asset, at once when `instant`, otherwise
    // at the next frame unless it is loaded again before.
    void UnloadAsset(const void* from, bool instant);

    size_t Users() const { return users_.size(); }
    ~AssetInjector();

  private:
    void StartDownload(std::function<void(float)> onProgress, std::function<bool()> cancelled,
                       std::function<void()> onDownloadNeeded, bool autoRelease, Created onCreated);
    void Release();
    std::set<const void*> users_;
    std::vector<Loaded> waiting_;
    bool loading_ = false;
    engine::TimerHandle releaseTimer_, conditionTimer_;
};

}  // namespace kestro
