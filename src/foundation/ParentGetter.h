#pragma once
// A child component that finds the nearest T on its node or above (active nodes only), once.
#include "foundation/UIBehaviour_Component.h"

namespace kestro {

template <class T>
class ParentGetter : public UIBehaviour_Component {
  public:
    T* Parent() {
        if (!_parent) _parent = GetNode().template GetComponentInParent<T>(false);
        return _parent;
    }

  private:
    Optional<T> _parent{"_parent"};
};

}  // namespace kestro
