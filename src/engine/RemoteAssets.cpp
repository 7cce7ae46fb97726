/*
 * Serves named assets from files below a root folder and answers through callbacks handed to
 * post_. The address rule is checked before a path is built from it, and a failure reaches the
 * callback as text. Only the callbacks are posted: Load reads the file on the calling thread, so a
 * large asset holds up its caller.
 */
#include "engine/RemoteAssets.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kestro::engine {

bool RemoteAssetService::IsSafeAddress(const std::string& address) {
    // Refusing a leading '/' matters because joining an absolute path to root_ would discard
    // root_.
    if (address.empty() || address.size() > 512 || address.front() == '/' || address.front() == '.')
        return false;
    // Unsigned, since isalnum is undefined for negative char values.
    for (unsigned char c : address)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '/')) return false;
    return address.find("..") == std::string::npos && address.find("//") == std::string::npos;
}

void FolderRemoteAssetService::GetDownloadSize(const std::string&, std::function<void(int64_t)> done) {
    post_([done = std::move(done)] {
        if (done) done(0);
    });
}

void FolderRemoteAssetService::Download(const std::string& address, std::function<void(float)> onProgress,
                                        std::function<void(bool, const std::string&)> done) {
    // Only the address is judged here; whether the file exists shows in Load.
    bool ok = IsSafeAddress(address);
    post_([ok, onProgress = std::move(onProgress), done = std::move(done)] {
        if (onProgress) onProgress(1.f);
        if (done) done(ok, ok ? "" : "unsafe address");
    });
}

void FolderRemoteAssetService::Load(
    const std::string& address,
    std::function<void(std::shared_ptr<const RemoteAsset>, const std::string&)> done) {
    std::shared_ptr<RemoteAsset> asset;
    std::string error;
    if (!IsSafeAddress(address)) {
        error = "unsafe address";
    } else {
        std::ifstream in(std::filesystem::path(root_) / address, std::ios::binary);
        if (!in) {
            error = "no such asset";
        } else {
            asset = std::make_shared<RemoteAsset>();
            asset->address = address;
            asset->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    // On failure asset is null and error holds the reason; on success error is empty. Captured by
    // value, as the callback may run after Load has returned.
    post_([asset, error, done = std::move(done)] {
        if (done) done(asset, error);
    });
}

}  // namespace kestro::engine
