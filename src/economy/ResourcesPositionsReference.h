#pragma once
// Where each currency's icon sits on screen: the fly-in's target. Every bar registers its anchor; the
// reader gets the one on screen now (the home bar or the match bar), in registration order.
#include <map>
#include <optional>
#include <vector>

#include "engine/scene/Node.h"
#include "foundation/Asset.h"
#include "foundation/Reference.h"

namespace kestro {

class Resource;

class ResourcesPositionsReference : public Asset {
  public:
    void Register(const Resource& resource, engine::Node& anchor);
    void Unregister(const Resource& resource, const engine::Node& anchor);
    // The world centre of the first registered anchor that is on screen; none when none is.
    std::optional<engine::Vec2> Find(const Resource& resource) const;

  private:
    std::map<const Resource*, std::vector<engine::Node*>> ResourcesPositions;
};

// Registers its node as the anchor of `_resource` while it exists.
class ResourcePositionReferenceSetter : public engine::Component {
  public:
    Required<Resource> _resource{"_resource"};
    Required<ResourcesPositionsReference> resourcesPositionsReference{"resourcesPositionsReference"};
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace kestro
