#pragma once
// Shared reference assets: one scene component publishes another through an asset, and the rest of the
// app reads the asset instead of searching the scene.
//
//   auto& ref = registry.Create<ObjectReference<ResultsButtons*>>("ResultsButtonsReference");
//   ObjectReferenceSetter<ResultsButtons*> setter(ref, this);   // publishes while the setter lives
//   auto sub = ref.SubscribeOnReferenceChanged([](ResultsButtons* previous, ResultsButtons* next) { ... });
//
// Listeners are told before the new value is stored: they use their second argument.
#include <functional>
#include <utility>

#include "foundation/Asset.h"
#include "foundation/Subscription.h"

namespace kestro {

template <class T>
class ObjectReference : public Asset {
  public:
    T objectReference{};

    [[nodiscard]] Subscription SubscribeOnReferenceChanged(std::function<void(const T&, const T&)> fn) {
        return onReferenceChanged.Add(std::move(fn));
    }
    virtual void SetReference(T reference) {
        T previous = objectReference;
        onReferenceChanged.Raise(previous, reference);
        objectReference = std::move(reference);
    }
    bool HasReference() const { return static_cast<bool>(objectReference); }

  private:
    ListenerList<T, T> onReferenceChanged;
};

// Publishes `self` into a reference asset for its own lifetime (a setter component beside the object).
// On destruction it clears the asset only when the asset still holds `self`, so a replacement published in
// the meantime is kept.
template <class T>
class ObjectReferenceSetter {
  public:
    ObjectReferenceSetter(ObjectReference<T>& reference, T self)
        : reference_(&reference), self_(std::move(self)) {
        reference_->SetReference(self_);
    }
    ~ObjectReferenceSetter() {
        if (reference_ && reference_->objectReference == self_) reference_->SetReference(T{});
    }
    ObjectReferenceSetter(const ObjectReferenceSetter&) = delete;
    ObjectReferenceSetter& operator=(const ObjectReferenceSetter&) = delete;

  private:
    ObjectReference<T>* reference_;
    T self_;
};

}  // namespace kestro
