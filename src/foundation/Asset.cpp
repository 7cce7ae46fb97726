#include "foundation/Asset.h"

namespace kestro {

AssetRegistry& Asset::Registry() const {
    if (!registry_) throw MissingAssetError("asset \"" + name + "\" is not registered");
    return *registry_;
}

GameContext& Asset::Context() const { return Registry().Context(); }

AssetRegistry::~AssetRegistry() {
    // Destroy in reverse creation order so that later assets may refer to earlier ones while going.
    while (!assets_.empty()) assets_.pop_back();
}

Asset* AssetRegistry::FindBase(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

void AssetRegistry::EnableAll() {
    if (enabled_) return;
    enabled_ = true;
    // Index loop: enabling may create further assets, which are enabled at creation.
    size_t count = assets_.size();
    for (size_t i = 0; i < count; ++i) assets_[i]->OnEnable();
}

std::vector<std::string> AssetRegistry::UnwiredReferences() const {
    std::vector<std::string> out;
    for (auto& a : assets_) {
        const engine::ReferenceSlots& wiring = a->Wiring();
        for (const std::string& field : wiring.MissingRequired())
            out.push_back("asset " + a->name + ": required field " + field + " is not wired (created in " +
                          (wiring.Origin().empty() ? std::string("no content file") : wiring.Origin()) + ")");
    }
    return out;
}

void AssetRegistry::DisableAll() {
    if (!enabled_) return;
    for (auto it = assets_.rbegin(); it != assets_.rend(); ++it) (*it)->OnDisable();
    enabled_ = false;
}

}  // namespace kestro
