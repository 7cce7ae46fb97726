/*
 * Downloads a remote asset and then shares one in-memory copy among users told apart by pointer.
 * Create checks the address, waits for a condition if there is one and hands over to
 * StartDownload, which yields the handle once the content is local. LoadAsset and UnloadAsset then
 * add and remove users, and the last one leaving leads to Release. Pending service and timer
 * callbacks hold a shared_ptr to the handle, so it outlives them.
 */
#include "foundation/AssetInjector.h"

#include "foundation/GameContext.h"

namespace kestro {

void AssetManagementSystem::Initialize() {
    QuellorySystem::Initialize();
    if (!_service) Log().Log("AssetManagementSystem has no remote asset service", LogSeverity::Error);
    MarkInitialized(_service ? SystemInitializationStatus::Ok : SystemInitializationStatus::Error);
}

const ChannelLogger& AssetManagementSystem::Log() const {
    return Context().logging.Channel("Assets");
}

AssetInjector::~AssetInjector() {
    // Asset::Context throws without a registry, and an exception leaving a destructor would end
    // the program.
    if (system && system->IsRegistered()) {
        auto& loop = system->Context().loop;
        loop.Cancel(releaseTimer_);
        loop.Cancel(conditionTimer_);
    }
}

void AssetInjector::Create(AssetManagementSystem& system, std::string address,
                           std::function<bool()> condition, std::function<void(float)> onProgressChanged,
                           std::function<bool()> cancelled, std::function<void()> onDownloadNeeded,
                           bool autoReleaseHandle, Created onCreated) {
    auto handle = std::make_shared<AssetInjector>();
    handle->address = std::move(address);
    handle->system = &system;
    // The parameter has been moved from by now, so the check reads the handle's copy.
    if (!system._service || !engine::RemoteAssetService::IsSafeAddress(handle->address)) {
        system.Log().Log(
            [a = handle->address] {
                return "Cannot inject asset \"" + a + "\": unsafe address or no service";
            },
            LogSeverity::Error);
        if (onCreated) onCreated(nullptr);
        return;
    }
    // Captures the callbacks by value, because it may run many frames after Create has returned.
    auto start = [handle, onProgressChanged, cancelled, onDownloadNeeded, autoReleaseHandle, onCreated] {
        handle->StartDownload(onProgressChanged, cancelled, onDownloadNeeded, autoReleaseHandle, onCreated);
    };
    if (!condition || condition()) {
        start();
        return;
    }
    // Polled once a frame; the loop's timer holds the handle until the condition or a cancel ends it.
    auto& loop = system.Context().loop;
    auto* raw = handle.get();
    raw->conditionTimer_ = loop.EveryFrame([handle, condition, cancelled, start, onCreated] {
        // Cancellation is asked first: if it and the condition turn true in the same frame, the
        // caller gets nullptr.
        bool stop = cancelled && cancelled();
        if (!stop && !condition()) return;
        // Polling has to end before either outcome, or the next frame would deliver it again.
        handle->system->Context().loop.Cancel(handle->conditionTimer_);
        handle->conditionTimer_ = {};
        if (stop) {
            if (onCreated) onCreated(nullptr);
            return;
        }
        start();
    });
}

void AssetInjector::StartDownload(std::function<void(float)> onProgress, std::function<bool()> cancelled,
                                  std::function<void()> onDownloadNeeded, bool autoRelease,
                                  Created onCreated) {
    auto self = shared_from_this();
    system->_service->GetDownloadSize(
        address, [self, onProgress, cancelled, onDownloadNeeded, autoRelease, onCreated](int64_t bytes) {
            if (cancelled && cancelled()) {
                if (onCreated) onCreated(nullptr);
                return;
            }
            // Nothing to fetch: progress goes straight to 1 and onDownloadNeeded is not called.
            if (bytes <= 0) {
                if (onProgress) onProgress(1.f);
                if (onCreated) onCreated(self);
                return;
            }
            if (onDownloadNeeded) onDownloadNeeded();
            self->system->_service->Download(
                self->address, onProgress,
                [self, cancelled, autoRelease, onCreated](bool ok, const std::string& error) {
                    // The download's own handle is not needed once the content is local.
                    if (autoRelease) self->system->_service->Release(self->address);
                    // A cancel during the download does not interrupt it; it is noticed here, and
                    // yields nullptr without an error entry.
                    if (!ok || (cancelled && cancelled())) {
                        if (!ok)
                            self->system->Log().Log(
                                [a = self->address, error] {
                                    return "Download of \"" + a + "\" failed: " + error;
                                },
                                LogSeverity::Error);
                        if (onCreated) onCreated(nullptr);
                        return;
                    }
                    if (onCreated) onCreated(self);
                });
        });
}

void AssetInjector::LoadAsset(const void* from, bool forced, Loaded onLoaded) {
    // A set, so several loads by one user count once and a single unload ends them all. The user
    // is entered before loading because the load callback keeps the asset only if someone is
    // listed.
    users_.insert(from);
    system->Context().loop.Cancel(releaseTimer_);
    releaseTimer_ = {};
    if (assetInMemory && !forced) {
        if (onLoaded) onLoaded(assetInMemory);
        return;
    }
    if (onLoaded) waiting_.push_back(std::move(onLoaded));
    // Callers arriving during a load, forced or not, just join waiting_, and the one running
    // request answers them all.
    if (loading_) return;
    loading_ = true;
    auto self = shared_from_this();
    system->_service->Load(
        address, [self](std::shared_ptr<const engine::RemoteAsset> asset, const std::string& error) {
            self->loading_ = false;
            if (!asset)
                self->system->Log().Log(
                    [a = self->address, error] { return "Loading \"" + a + "\" failed: " + error; },
                    LogSeverity::Error);
            // Everyone may have unloaded while it was loading: then it is not kept.
            if (asset && !self->users_.empty())
                self->assetInMemory = asset;
            else if (asset)
                self->system->_service->Release(self->address);
            // The list is moved out first so that a callback calling LoadAsset queues into a fresh
            // list instead of changing the one being walked. Callbacks run even if all users have
            // left, and get nullptr on failure.
            auto waiting = std::move(self->waiting_);
            self->waiting_.clear();
            for (auto& cb : waiting) cb(asset);
        });
}

void AssetInjector::UnloadAsset(const void* from, bool instant) {
    // An unload by someone not listed does nothing, so it cannot free an asset others still use.
    if (!users_.erase(from) || !users_.empty()) return;
    if (instant) {
        Release();
        return;
    }
    auto self = shared_from_this();
    releaseTimer_ = system->Context().loop.NextFrame([self] {
        self->releaseTimer_ = {};
        if (self->users_.empty()) self->Release();
    });
}

void AssetInjector::Release() {
    // During a first load there is nothing in memory to release yet; the load callback then finds
    // no users and releases the asset itself.
    if (!assetInMemory) return;
    assetInMemory.reset();
    system->_service->Release(address);
}

}  // namespace kestro
