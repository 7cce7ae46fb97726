#pragma once
// Shows or hides an object by a remote-configurable switch: ConfigurableObjectEnabler when its screen
// opens, SimpleConfigurableObjectEnabler each time it is enabled.
#include "engine/scene/Node.h"
#include "foundation/UIBehaviour_Component.h"

namespace kestro {

class BoolVariable_Configurable;

class ConfigurableObjectEnabler : public UIBehaviour_Component {
  public:
    BoolVariable_Configurable* _configurableVariable = nullptr;
    engine::Node* _target = nullptr;
    // Deliberately leaves the base activation flag alone.
    void Activated() override;
};

class SimpleConfigurableObjectEnabler : public engine::Component {
  public:
    BoolVariable_Configurable* _configurableVariable = nullptr;
    engine::Node* _target = nullptr;
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace kestro
