#pragma once
// Object pools: elements are made in batches, handed out last-released-first, and reset on return.
//
//   GenericPool<Bullet*> pool;
//   pool.SetAmount(4).SetExtendAmount(2).SetInstantiateElementFunc([&] { return MakeBullet();
//   }).Initialize(); Bullet* b = pool.Get();   // grows by the extend amount when empty pool.Release(b); //
//   ResetElement, then back on the stack
//
// Set-up mistakes throw at once (ArgumentError, InvalidOperationError) and leave the pool unchanged; they
// are wiring errors found at start-up. Nothing checks that a released element came from this pool.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ArgumentError.h"

namespace kestro {

template <class T>
class GenericPool {
  public:
    using Factory = std::function<T()>;
    using InitializeAction = std::function<void(T&)>;

    virtual ~GenericPool() = default;

    GenericPool& SetAmount(int amount) {
        if (amount <= 0) throw ArgumentOutOfRangeError("amount", "Amount must be greater than zero.");
        _amount = amount;
        return *this;
    }
    GenericPool& SetExtendAmount(int extendAmount) {
        if (extendAmount <= 0)
            throw ArgumentOutOfRangeError("extendAmount", "Extend amount must be greater than zero.");
        _extendAmount = extendAmount;
        return *this;
    }
    GenericPool& SetInstantiateElementFunc(Factory instantiateElementFunc) {
        if (!instantiateElementFunc) throw ArgumentNullError("instantiateElementFunc");
        _instantiateElementFunc = std::move(instantiateElementFunc);
        return *this;
    }
    GenericPool& SetInitializeElementAction(InitializeAction initializeElementAction) {
        if (!initializeElementAction) throw ArgumentNullError("initializeElementAction");
        _initializeElementAction = std::move(initializeElementAction);
        return *this;
    }
    GenericPool& SetResetElementsWhenInstantiated(bool value) {
        _resetElementsWhenInstantiated = value;
        return *this;
    }

    // A fresh stack of `_amount` new elements.
    GenericPool& Initialize() {
        if (!_instantiateElementFunc) throw InvalidOperationError("Instantiate element function is not set.");
        _stack.clear();
        _stack.reserve(size_t(_amount));
        Extend(_amount);
        return *this;
    }

    // Adds `amount` new elements; each passes through ResetElement before it is stored (twice with the
    // reset-when-instantiated flag).
    void Extend(int amount) {
        if (!_instantiateElementFunc) throw InvalidOperationError("Instantiate element function is not set.");
        for (int i = 0; i < amount; ++i) {
            T element = _instantiateElementFunc();
            if (_initializeElementAction) _initializeElementAction(element);
            if (_resetElementsWhenInstantiated) ResetElement(element);
            Release(std::move(element));
        }
    }

    virtual T Get() {
        if (_stack.empty()) Extend(_extendAmount);
        T element = std::move(_stack.back());
        _stack.pop_back();
        return element;
    }
    virtual void Release(T element) {
        ResetElement(element);
        _stack.push_back(std::move(element));
    }
    virtual void ResetElement(T& /*element*/) {}

    size_t IdleCount() const { return _stack.size(); }
    int Amount() const { return _amount; }
    int ExtendAmount() const { return _extendAmount; }

  protected:
    std::vector<T> _stack;  // idle elements; the back is the top
    int _amount = 1;
    int _extendAmount = 1;
    Factory _instantiateElementFunc;
    bool _resetElementsWhenInstantiated = false;
    InitializeAction _initializeElementAction;
};

// What a component pool needs from the scene, specialised by the scene layer for its node types:
//   using Parent = ...;                                      // where elements hang (pointer-like)
//   static T Instantiate(const T& templ, Parent parent);     // a copy of the template under parent
//   static void SetActive(T& element, bool active);
//   static void SetParent(T& element, Parent parent);        // keeps the world placement
template <class T>
struct ComponentPoolTraits;

// A pool of scene components copied from a template. With `_disableObject`, idle elements are hidden and
// taken ones shown; with `_resetParent`, returned elements move back under the parent.
template <class T, class Traits = ComponentPoolTraits<T>>
class GenericComponentPool : public GenericPool<T> {
  public:
    using Parent = typename Traits::Parent;

    GenericComponentPool() = default;
    // The installed factory refers to this pool.
    GenericComponentPool(const GenericComponentPool&) = delete;
    GenericComponentPool& operator=(const GenericComponentPool&) = delete;

    GenericComponentPool& SetTemplate(T templ) {
        if (!templ) throw ArgumentNullError("template");
        _template = std::move(templ);
        this->_instantiateElementFunc = [this] { return InstantiateElement(); };
        return *this;
    }
    GenericComponentPool& SetParent(Parent parent) {
        if (!parent) throw ArgumentNullError("parent");
        _parent = std::move(parent);
        return *this;
    }
    GenericComponentPool& SetDisableObject(bool value) {
        _disableObject = value;
        return *this;
    }
    GenericComponentPool& SetResetParent(bool value) {
        _resetParent = value;
        return *this;
    }

    T Get() override {
        T element = GenericPool<T>::Get();
        if (_disableObject) Traits::SetActive(element, true);
        return element;
    }
    void ResetElement(T& element) override {
        GenericPool<T>::ResetElement(element);
        if (_disableObject) Traits::SetActive(element, false);
        if (_resetParent) Traits::SetParent(element, _parent);
    }
    virtual T InstantiateElement() {
        if (!_template) throw InvalidOperationError("Template is not set.");
        return Traits::Instantiate(_template, _parent);
    }

  protected:
    T _template{};
    Parent _parent{};
    bool _disableObject = false;
    bool _resetParent = false;
};

}  // namespace kestro
