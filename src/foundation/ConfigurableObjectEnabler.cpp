/*
 * Copies a configurable switch's value to the target's active state at the moment Activated or
 * OnEnable runs; nothing here follows later changes of the switch.
 */
#include "foundation/ConfigurableObjectEnabler.h"

#include "foundation/ConfigurableVariables.h"

namespace kestro {

namespace {
void Apply(BoolVariable_Configurable* variable, engine::Node* target) {
    if (target && variable) target->SetActive(variable->Value());
}
}  // namespace

void ConfigurableObjectEnabler::Activated() {
    Apply(_configurableVariable, _target);
}

void SimpleConfigurableObjectEnabler::OnEnable() {
    Apply(_configurableVariable, _target);
}

}  // namespace kestro
