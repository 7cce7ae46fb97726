/*
 * Caches skin textures by address and keeps the dice material in step with the equipped skin. A
 * request is answered from loadedTextures, joins a load listed in _loadInProgress, or starts one
 * through StartLoad, whose callback moves the address from the second container to the first and
 * wakes the waiters. After a successful request CheckUnloadDice drops entries that nothing needs.
 * Equipping a skin runs ApplySelectedDice, which does nothing until Initialize has run.
 */
#include "economy/DiceTexturesController.h"

#include <algorithm>

#include "economy/DiceCollectionHandler.h"
#include "economy/DiceTextureSource.h"
#include "foundation/GameContext.h"
#include "match/ui/DiceController.h"

namespace kestro {

void DiceTexturesController::OnEnable() {
    selectedSub_ = _selectedDice->Subscribe(
        [this] { scope_.Run(ApplySelectedDice(), [this](auto w) { LogFault(w); }); });
    catalogueSub_ = _diceCollectionHandler->onSystemInitialized.Add([this] { Initialize(); });
}

// The subscriptions go first, so that no new task is started into the scope that is then
// cancelled.
void DiceTexturesController::OnDisable() {
    selectedSub_.Reset();
    catalogueSub_.Reset();
    scope_.CancelAll();
}

void DiceTexturesController::LogFault(std::string_view what) const {
    Context().logging.Kestro().Exception(ExceptionInfo{"Exception", std::string(what), ""},
                                         LogSeverity::Error);
}

void DiceTexturesController::Initialize() {
    if (_isInitialized) return;
    // Emptying _loadInProgress also disowns loads already running: StartLoad's callback finds no
    // entry for them and drops their result.
    loadedTextures.clear();
    _loadInProgress.clear();
    _overrideDiceUsage.clear();
    auto onFault = [this](std::string_view w) { LogFault(w); };
    scope_.Run(GetTexture(DiceCollectionHandler::DefaultDice), onFault);
    // Must be set before ApplySelectedDice runs, which returns at once while the flag is false.
    _isInitialized = true;
    scope_.Run(ApplySelectedDice(), onFault);
}

// The pointer refers into the vector and is valid only until an entry is added or removed.
const DiceTexturesController::TextureData* DiceTexturesController::FindLoaded(
    const std::string& address) const {
    for (const TextureData& t : loadedTextures)
        if (t.address == address) return &t;
    return nullptr;
}

bool DiceTexturesController::IsLoaded(const std::string& address) const {
    return FindLoaded(address) != nullptr;
}

engine::Task<DiceTexturesController::Texture> DiceTexturesController::GetTexture(
    std::string address, std::function<void(float)> onProgressChanged) {
    if (const TextureData* loaded = FindLoaded(address)) {
        // Copied before the unload check, which may erase the very entry that loaded points to. A
        // skin that is neither pinned nor equipped then leaves the cache while the caller still
        // holds its texture.
        Texture texture = loaded->texture;
        CheckUnloadDice();
        co_return texture;
    }
    auto id = DiceCollectionHandler::DiceId(address);
    if (!id) {
        Context().logging.Kestro().Log(
            [address] { return "No dice texture for \"" + address + "\": not a skin address"; },
            LogSeverity::Warning);
        co_return nullptr;
    }
    auto running = _loadInProgress.find(address);
    if (running == _loadInProgress.end()) {
        running =
            _loadInProgress.emplace(address, engine::TaskCompletionSource<Texture>(Context().tasks)).first;
        // The entry is registered and its task taken before the load starts, because the source
        // may answer inside the call and the callback erases the entry. In the other order such an
        // answer would find nobody to complete.
        engine::Task<Texture> wait = running->second.Task();
        StartLoad(address, *id, std::move(onProgressChanged));
        Texture texture = co_await wait;
        if (texture) CheckUnloadDice();
        co_return texture;
    }
    engine::Task<Texture> wait = running->second.Task();
    Texture texture = co_await wait;
    if (texture) CheckUnloadDice();
    co_return texture;
}

void DiceTexturesController::StartLoad(const std::string& address, int id,
                                       std::function<void(float)> onProgress) {
    _textureSource->Load(id, std::move(onProgress), [this, address](DiceTextureSource::Result result) {
        auto running = _loadInProgress.find(address);
        if (running == _loadInProgress.end()) return;  // the cache was reset meanwhile
        // Copied out because the entry is erased next. The waiters are completed last, when the
        // texture is in the cache and the address no longer counts as loading.
        auto completion = running->second;
        _loadInProgress.erase(running);
        if (result.texture) {
            loadedTextures.push_back({address, result.texture});
        } else {
            Context().logging.Kestro().Log(
                [address, why = result.error] {
                    return "The texture of " + address + " could not be loaded" +
                           (why.empty() ? "" : ": " + why);
                },
                LogSeverity::Warning);
        }
        completion.TrySetResult(result.texture);
    });
}

// Pins are counted, so two users of one skin need two removals before it can be released.
void DiceTexturesController::AddOverrideDiceUsage(const std::string& address) {
    ++_overrideDiceUsage[address];
}

void DiceTexturesController::RemoveOverrideDiceUsage(const std::string& address) {
    auto it = _overrideDiceUsage.find(address);
    if (it == _overrideDiceUsage.end()) return;
    // The entry has to go at zero, since IsDiceNeeded tests only whether the address is present,
    // not its count.
    if (--it->second <= 0) _overrideDiceUsage.erase(it);
}

bool DiceTexturesController::IsDiceNeeded(const std::string& address) const {
    if (_overrideDiceUsage.count(address)) return true;
    if (address == _selectedDice->Value()) return true;
    return address == DiceCollectionHandler::DefaultDice;
}

void DiceTexturesController::CheckUnloadDice() {
    // Collected first and unloaded afterwards: UnloadDice erases from loadedTextures, which would
    // invalidate this loop's iterators.
    for (const TextureData& t : loadedTextures)
        if (!IsDiceNeeded(t.address)) _diceToUnload.push_back(t.address);
    for (const std::string& address : _diceToUnload) UnloadDice(address);
    _diceToUnload.clear();
}

void DiceTexturesController::UnloadDice(const std::string& address) {
    // The cache lets go of its reference; a material that shows the texture keeps it until its next one.
    auto it = std::find_if(loadedTextures.begin(), loadedTextures.end(),
                           [&](const TextureData& t) { return t.address == address; });
    if (it != loadedTextures.end()) loadedTextures.erase(it);
}

engine::Task<void> DiceTexturesController::ApplySelectedDice() {
    if (!_isInitialized) co_return;
    // Kept as a copy, since the variable may change while the task waits and is compared with it
    // afterwards.
    const std::string address = _selectedDice->Value();
    Texture texture = co_await GetTexture(address);
    // A skin equipped meanwhile applies itself; this older answer must not cover it.
    if (_selectedDice->Value() != address) co_return;
    // A texture the material refuses is treated like a missing one and leads to the fallback
    // below.
    if (texture && _diceMaterial->SetAtlas(texture)) co_return;
    // With an empty catalogue the player's choice is left as it is. Otherwise writing the default
    // makes the subscription from OnEnable run this method again, this time for "Dice/0".
    if (_diceCollectionHandler->DiceCount() > 0 && address != DiceCollectionHandler::DefaultDice)
        _selectedDice->SetValue(DiceCollectionHandler::DefaultDice);
}

}  // namespace kestro
