#pragma once
// Shows or hides an object by a remote-configurable switch: ConfigurableObjectEnabler when its screen
// opens, SimpleConfigurableObjectEnabler each time it is enabled.
#include "engine/scene/Node.h"
#include "foundation/UIBehaviour_Component.h"
#include "foundation/Reference.h"

namespace kestro {

class BoolVariable_Configurable;

class ConfigurableObjectEnabler : public UIBehaviour_Component {
  public:
    Required<BoolVariable_Configurable> _configurableVariable{"_configurableVariable"};
    Required<engine::Node> _target{"_target"};
    // Deliberately leaves the base activation flag alone.
    void Activated() override;
};

class SimpleConfigurableObjectEnabler : public engine::Component {
  public:
    Required<BoolVariable_Configurable> _configurableVariable{"_configurableVariable"};
    Required<engine::Node> _target{"_target"};
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace kestro
