#pragma once
// Where dice-skin textures come from. The texture cache (DiceTexturesController) asks for a skin by its
// numeric id, never by a text it was sent, and at most once at a time per skin.
//
// FolderDiceTextureSource serves the skins that have an authored picture, "<id>.png" in its folder,
// through the remote asset system, and draws the others from their id (DiceSkinPainter). A file that is
// not a readable PNG, or is larger than kMaxDiceTextureSide on a side, gives no texture.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/ImageData.h"
#include "foundation/Asset.h"

namespace kestro {

class AssetManagementSystem;

inline constexpr int kMaxDiceTextureSide = 2048;

class DiceTextureSource : public Asset {
  public:
    struct Result {
        std::shared_ptr<const engine::ImageData> texture;  // null: none
        std::string error;                                 // why there is none, when known
    };
    using Done = std::function<void(Result)>;
    // Calls `done` once, on the main thread, later or at once.
    virtual void Load(int id, std::function<void(float)> onProgress, Done done) = 0;
};

class FolderDiceTextureSource : public DiceTextureSource {
  public:
    Required<AssetManagementSystem> _assetManagementSystem{"_assetManagementSystem"};
    // The folder looked in for authored pictures, and the remote asset folder that serves them: skin 7
    // is "<_assetFolder>/7.png".
    std::string _folder;
    std::string _assetFolder = "dice";

    void Load(int id, std::function<void(float)> onProgress, Done done) override;
    // The ids with an authored picture (read from the folder once, at the first load).
    const std::set<int>& Authored();

  private:
    void Generate(int id, Done done);
    std::optional<std::set<int>> authored_;
};

}  // namespace kestro
