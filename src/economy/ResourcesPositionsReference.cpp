/*
 * Keeps a list of anchor nodes for each currency and finds the one to aim at. The setter component
 * adds its node in Awake and removes it in OnDestroy; the lists hold plain pointers, so a node
 * must be unregistered before it goes away.
 */
#include "economy/ResourcesPositionsReference.h"

#include <algorithm>

#include "economy/Resource.h"
#include "foundation/UIBehaviour.h"

namespace kestro {

void ResourcesPositionsReference::Register(const Resource& resource, engine::Node& anchor) {
    auto& list = ResourcesPositions[&resource];
    // A second registration of the same node keeps its first place in the search order.
    if (std::find(list.begin(), list.end(), &anchor) == list.end()) list.push_back(&anchor);
}

void ResourcesPositionsReference::Unregister(const Resource& resource, const engine::Node& anchor) {
    auto it = ResourcesPositions.find(&resource);
    if (it == ResourcesPositions.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), &anchor), list.end());
}

std::optional<engine::Vec2> ResourcesPositionsReference::Find(const Resource& resource) const {
    auto it = ResourcesPositions.find(&resource);
    if (it == ResourcesPositions.end()) return std::nullopt;
    for (engine::Node* anchor : it->second)
        if (anchor->ActiveInHierarchy()) {
            // A closed screen may keep its nodes active with its canvas off.
            auto* screen = anchor->GetComponentInParent<UIBehaviour>();
            // An anchor outside any screen counts by its active state alone. If the first bar's
            // screen is closed and the second's is open, the search goes on to the second.
            if (!screen || screen->IsOpen()) return anchor->rect.WorldCenter();
        }
    return std::nullopt;
}

void ResourcePositionReferenceSetter::Awake() {
    if (_resource && resourcesPositionsReference)
        resourcesPositionsReference->Register(*_resource, GetNode());
}

void ResourcePositionReferenceSetter::OnDestroy() {
    if (_resource && resourcesPositionsReference)
        resourcesPositionsReference->Unregister(*_resource, GetNode());
}

}  // namespace kestro
