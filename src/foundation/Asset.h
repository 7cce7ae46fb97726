#pragma once
// Data assets: plain objects with a name, owned by one AssetRegistry for the whole run.
//
//   auto& coins = registry.Create<IntVariable>("PlayerData_Coins");
//   coins.key = "coins";
//   auto& ev = registry.Get<SimpleEvent>("OnMatchCompleted");   // fails start-up naming the asset
//
// After all content exists, EnableAll() calls OnEnable() on every asset in creation order.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "foundation/Reference.h"
#include "engine/Lifetime.h"

namespace kestro {

class GameContext;
class AssetRegistry;

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
    // Once per run, after all content exists.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    bool IsRegistered() const { return registry_ != nullptr; }
    AssetRegistry& Registry() const;
    GameContext& Context() const;
    // The references this asset declares, and the content file that created it.
    const engine::ReferenceSlots& Wiring() const { return wiring_; }
    // Ends with the asset: the timers and tweens it schedules bind to this.
    engine::Lifetime& Life() { return lifetime_.token; }

private:
    friend class AssetRegistry;
    // A copied asset (a rule cloned for another column) gets a lifetime of its own.
    struct OwnLifetime {
        engine::Lifetime token;
        OwnLifetime() = default;
        OwnLifetime(const OwnLifetime&) {}
        OwnLifetime& operator=(const OwnLifetime&) { return *this; }
    };
    AssetRegistry* registry_ = nullptr;
    engine::ReferenceSlots wiring_;
    OwnLifetime lifetime_;
};

class MissingAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AssetRegistry {
public:
    explicit AssetRegistry(GameContext& context) : context_(context) {}
    ~AssetRegistry();
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;

    template <class T, class... CtorArgs>
    T& Create(std::string name, CtorArgs&&... args) {
        if (byName_.count(name)) throw MissingAssetError("duplicate asset \"" + name + "\"");
        engine::ReferenceCollector references;
        auto asset = std::make_unique<T>(std::forward<CtorArgs>(args)...);
        references.Adopt(asset->wiring_, asset.get(), sizeof(T));
        T& ref = *asset;
        asset->name = name;
        asset->registry_ = this;
        byName_[name] = asset.get();
        assets_.push_back(std::move(asset));
        if (enabled_) ref.OnEnable();
        return ref;
    }

    // Looks an asset up by name and type; a missing or mistyped one fails with a message naming it.
    template <class T>
    T& Get(std::string_view name) const {
        Asset* a = FindBase(name);
        if (!a) throw MissingAssetError("missing asset \"" + std::string(name) + "\"");
        T* typed = dynamic_cast<T*>(a);
        if (!typed)
            throw MissingAssetError("asset \"" + std::string(name) + "\" is not a " + typeid(T).name());
        return *typed;
    }
    // The asset of that name when content created it already, else a new one: content files that share
    // an asset may run in either order. A same-named asset of another type fails like Get.
    template <class T>
    T& FindOrCreate(std::string_view name) {
        if (FindBase(name)) return Get<T>(name);
        return Create<T>(std::string(name));
    }
    template <class T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(FindBase(name));
    }
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> out;
        for (auto& a : assets_)
            if (auto* t = dynamic_cast<T*>(a.get())) out.push_back(t);
        return out;
    }

    // Enables every asset, in creation order; assets created later are enabled at creation.
    void EnableAll();
    // One line per required reference that content left empty, naming the asset, the field and the
    // content file that created the asset; empty when every one is wired.
    std::vector<std::string> UnwiredReferences() const;
    void DisableAll();
    bool Enabled() const { return enabled_; }
    GameContext& Context() const { return context_; }

private:
    Asset* FindBase(std::string_view name) const;
    GameContext& context_;
    std::vector<std::unique_ptr<Asset>> assets_;
    std::unordered_map<std::string, Asset*> byName_;
    bool enabled_ = false;
};

}  // namespace kestro
