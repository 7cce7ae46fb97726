#pragma once
// The one cache of dice-skin textures. It hands out a skin's texture asynchronously, shares one load
// between everyone asking for the same skin at the same time, counts temporary users (pins), releases
// what no longer serves anyone, and puts the equipped skin's texture on the player's dice material.
//
//   auto texture = co_await textures.GetTexture("Dice/17");   // null: the skin cannot be shown
//   textures.AddOverrideDiceUsage("Dice/17");                  // kept while shown; then Remove...
//
// A texture stays loaded while it is pinned, equipped, or "Dice/0" (always kept); any other is released
// at the next completed GetTexture. A load that ends with none, or with an error, answers none to every
// waiter and leaves nothing behind, so a later request loads again. An equipped skin that cannot be
// shown is replaced by "Dice/0"; a failing "Dice/0" stays equipped and the dice keep the look they have.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ImageData.h"
#include "engine/Task.h"
#include "foundation/Asset.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class DiceCollectionHandler;
class DiceFaceSprites;
class DiceTextureSource;

class DiceTexturesController : public Asset {
  public:
    using Texture = std::shared_ptr<const engine::ImageData>;
    struct TextureData {
        std::string address;
        Texture texture;
    };

    Required<DiceCollectionHandler> _diceCollectionHandler{"_diceCollectionHandler"};
    Required<DiceTextureSource> _textureSource{"_textureSource"};
    Required<StringVariable> _selectedDice{"_selectedDice"};
    Required<DiceFaceSprites> _diceMaterial{"_diceMaterial"};

    void OnEnable() override;
    void OnDisable() override;
    // Runs once, when the catalogue reports: loads "Dice/0" and applies the equipped skin.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    // The skin's texture; none when it cannot be loaded or the address is not a skin address. Only the
    // first caller's progress callback follows a shared load.
    engine::Task<Texture> GetTexture(std::string address,
                                     std::function<void(float)> onProgressChanged = nullptr);
    bool IsLoaded(const std::string& address) const;
    bool IsLoading(const std::string& address) const { return _loadInProgress.count(address) > 0; }
    void AddOverrideDiceUsage(const std::string& address);
    // Nothing for an address without a pin; no unload check runs here.
    void RemoveOverrideDiceUsage(const std::string& address);
    bool IsDiceNeeded(const std::string& address) const;
    void CheckUnloadDice();
    void UnloadDice(const std::string& address);
    const std::vector<TextureData>& LoadedTextures() const { return loadedTextures; }

  private:
    const TextureData* FindLoaded(const std::string& address) const;
    void StartLoad(const std::string& address, int id, std::function<void(float)> onProgress);
    engine::Task<void> ApplySelectedDice();
    void LogFault(std::string_view what) const;

    std::vector<TextureData> loadedTextures;
    std::vector<std::string> _diceToUnload;
    std::unordered_map<std::string, engine::TaskCompletionSource<Texture>> _loadInProgress;
    std::unordered_map<std::string, int> _overrideDiceUsage;
    bool _isInitialized = false;
    Subscription selectedSub_, catalogueSub_;
    // Declared last: its tasks use everything above.
    engine::TaskScope scope_;
};

}  // namespace kestro
