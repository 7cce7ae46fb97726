#pragma once
// A currency's number on screen: the displayed value (ResourcesCollectionHandler) as a plain decimal,
// followed while the text is enabled.
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/Reference.h"
#include "foundation/Subscription.h"

namespace kestro {

class Resource;
class ResourcesCollectionHandler;

class UI_ResourceText : public engine::Component {
  public:
    Required<Resource> _resource{"_resource"};
    Required<ResourcesCollectionHandler> _resourcesCollectionHandler{"_resourcesCollectionHandler"};
    Required<engine::Text> _text{"_text"};

    void OnEnable() override;
    void OnDisable() override { sub_.Reset(); }
    bool WantsUpdate() const override { return false; }

  private:
    void Show(int value);
    Subscription sub_;
};

}  // namespace kestro
