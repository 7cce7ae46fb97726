/*
 * Keeps one entry per listed currency that decides which number its listeners hear. While the
 * entry is not animating, changes of the real balance pass straight through; while it is, they are
 * held back and SetDisplayValue supplies the numbers instead. OnEnable builds the entries and
 * OnDisable drops them, so animation state does not survive a disable.
 */
#include "economy/ResourcesCollectionHandler.h"

#include <algorithm>

#include "economy/Resource.h"
#include "foundation/GameContext.h"

namespace kestro {

void ResourcesCollectionHandler::OnEnable() {
    entries_.clear();
    for (Resource* resource : _resources) {
        // A currency listed twice keeps its first entry; a second one would replace it and lose
        // its subscription.
        if (!resource || entries_.count(resource)) continue;
        auto entry = std::make_unique<Entry>();
        entry->displayed = resource->Value();
        // The raw pointer stays valid when the entry moves into the map, since only the owning
        // pointer moves. The entry also owns the subscription whose callback uses it.
        Entry* e = entry.get();
        entry->balance = resource->Subscribe([resource, e] {
            if (!e->animating) e->listeners.Raise(resource->Value());
        });
        entries_[resource] = std::move(entry);
    }
}

void ResourcesCollectionHandler::OnDisable() {
    entries_.clear();
}

ResourcesCollectionHandler::Entry* ResourcesCollectionHandler::Find(Resource& resource,
                                                                    const char* operation) const {
    auto it = entries_.find(&resource);
    if (it != entries_.end()) return it->second.get();
    // Remembers each unlisted currency, so that calls repeated at every animation step do not
    // flood the log.
    if (std::find(reportedUnlisted_.begin(), reportedUnlisted_.end(), &resource) == reportedUnlisted_.end()) {
        reportedUnlisted_.push_back(&resource);
        if (IsRegistered())
            Context().logging.Kestro().Error(std::string(operation) + ": " + resource.name +
                                             " is not listed in " + name + "; it shows its real balance");
    }
    return nullptr;
}

int ResourcesCollectionHandler::GetDisplayValue(Resource& resource) const {
    auto it = entries_.find(&resource);
    if (it != entries_.end() && it->second->animating) return it->second->displayed;
    return resource.Value();
}

void ResourcesCollectionHandler::SetDisplayValue(Resource& resource, int value) {
    Entry* e = Find(resource, "SetDisplayValue");
    if (!e) return;
    e->displayed = value;
    e->listeners.Raise(value);
}

void ResourcesCollectionHandler::SetAnimationInProgress(Resource& resource, bool isInProgress) {
    Entry* e = Find(resource, "SetAnimationInProgress");
    if (!e) return;
    // Freezes the number at the balance of this moment, so start the animation before the award.
    // Starting it again while it runs keeps the step already reached.
    if (isInProgress && !e->animating) e->displayed = resource.Value();
    e->animating = isInProgress;
    // Listeners missed the changes made during the animation, so they get the real balance now:
    // frozen at 10 with 5 awarded, they hear 15. The flag is cleared first, so a listener that
    // calls GetDisplayValue reads 15 too.
    if (!isInProgress) e->listeners.Raise(resource.Value());
}

bool ResourcesCollectionHandler::IsAnimationInProgress(Resource& resource) const {
    auto it = entries_.find(&resource);
    return it != entries_.end() && it->second->animating;
}

Subscription ResourcesCollectionHandler::SubscribeDisplayValueChanged(Resource& resource,
                                                                      std::function<void(int)> listener) {
    if (Entry* e = Find(resource, "SubscribeDisplayValueChanged"))
        return e->listeners.Add(std::move(listener));
    // Unlisted: follow the real balance.
    Resource* r = &resource;
    return resource.Subscribe([r, listener = std::move(listener)] { listener(r->Value()); });
}

}  // namespace kestro
