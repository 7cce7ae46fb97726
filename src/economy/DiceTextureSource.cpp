/*
 * Answers a texture request either with a decoded picture from the asset system or with a strip
 * drawn from the id. Load chooses by looking the id up in the set that Authored builds from the
 * folder, and each path reports through the Done callback, with a null texture and a reason on
 * failure.
 */
#include "economy/DiceTextureSource.h"

#include <filesystem>
#include <system_error>

#include "economy/DiceCollectionHandler.h"
#include "economy/DiceSkinPainter.h"
#include "foundation/AssetInjector.h"
#include "foundation/GameContext.h"

namespace kestro {

const std::set<int>& FolderDiceTextureSource::Authored() {
    // The set is built once and kept, so a picture added to the folder later is not noticed by
    // this object.
    if (authored_) return *authored_;
    authored_.emplace();
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty range instead
    // of an exception; the set stays empty and each skin is drawn.
    for (const auto& entry : std::filesystem::directory_iterator(_folder, ec)) {
        const auto& path = entry.path();
        if (path.extension() != ".png") continue;
        // A picture counts only under the one name its id spells ("7.png", never "007.png").
        if (auto id =
                DiceCollectionHandler::DiceId(DiceCollectionHandler::AddressPrefix + path.stem().string()))
            authored_->insert(*id);
    }
    return *authored_;
}

void FolderDiceTextureSource::Generate(int id, Done done) {
    // Drawn at the next frame, as a load would arrive: callers never see their answer inside the call.
    Context().loop.NextFrame([id, done = std::move(done)] {
        done({std::make_shared<const engine::ImageData>(DiceSkinPainter::Atlas(id)), ""});
    });
}

void FolderDiceTextureSource::Load(int id, std::function<void(float)> onProgress, Done done) {
    // This answer arrives inside the call, so a caller must have its own bookkeeping ready before
    // it calls Load.
    if (id < 0) {
        done({nullptr, "not a skin id"});
        return;
    }
    if (!Authored().count(id)) {
        Generate(id, std::move(done));
        return;
    }
    const std::string address = _assetFolder + "/" + std::to_string(id) + ".png";
    AssetInjector::Create(
        *_assetManagementSystem, address, {}, std::move(onProgress), {}, {}, true,
        [this, done](std::shared_ptr<AssetInjector> handle) {
            if (!handle) {
                done({nullptr, "the picture could not be downloaded"});
                return;
            }
            // The callback holds the handle, which keeps it alive until the load has answered and
            // UnloadAsset has been called on it.
            handle->LoadAsset(
                this, false, [this, handle, done](std::shared_ptr<const engine::RemoteAsset> asset) {
                    // The file's bytes are not kept once decoded: the texture is the picture.
                    auto image = asset ? engine::DecodePng(asset->bytes, kMaxDiceTextureSide) : std::nullopt;
                    handle->UnloadAsset(this, true);
                    if (!asset) {
                        done({nullptr, "the picture could not be loaded"});
                        return;
                    }
                    // The strip is divided into seven cells across, so a narrower picture could
                    // not give each cell even one pixel.
                    if (!image || image->width < DiceSkinPainter::kCells) {
                        done({nullptr, "not a PNG of at most " + std::to_string(kMaxDiceTextureSide) +
                                           " pixels a side"});
                        return;
                    }
                    done({std::make_shared<const engine::ImageData>(std::move(*image)), ""});
                });
        });
}

}  // namespace kestro
