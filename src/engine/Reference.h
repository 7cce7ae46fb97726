#pragma once
// References that an asset or a component needs, declared required or optional where they are declared,
// so that one pass after start-up can name every required one that content left unwired.
//
//   class CoinsLabel : public Component {
//     public:
//       Required<IntVariable> _coins{"_coins"};      // content must wire it
//       Optional<SimpleEvent> _onTapped{"_onTapped"};  // may stay empty
//   };
//   label._coins = &registry.Get<IntVariable>("PlayerData_Coins");
//   label._coins->Value();
//
// A reference behaves as the pointer it holds. While its owner is being constructed (the asset
// registry's Create, a node's AddComponent, a component's clone) a ReferenceCollector is current and
// every reference constructed inside the owner joins the owner's ReferenceSlots; a reference made
// anywhere else joins nothing and is never checked.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kestro::engine {

class ReferenceBase;

// One owner's references in declaration order, and the content file that created the owner.
class ReferenceSlots {
  public:
    const std::vector<const ReferenceBase*>& Slots() const { return slots_; }
    // The content file current when the owner was created ("" outside any ContentScope).
    const std::string& Origin() const { return origin_; }
    // The names of the required references that hold nothing.
    std::vector<std::string> MissingRequired() const;
    // True the first time a fail-soft guard at `site` reports for this owner.
    // The site is the guard's __FILE__ and __LINE__: compared as they are, so a guard that fails on every
    // frame costs no text.
    bool FirstReport(const char* file, int line) const;

  private:
    friend class ReferenceCollector;
    std::vector<const ReferenceBase*> slots_;
    std::string origin_;
    mutable std::vector<std::pair<const char*, int>> reported_;
};

class ReferenceBase {
  public:
    const char* Field() const { return field_; }
    bool IsRequired() const { return required_; }
    bool IsSet() const { return ptr_ != nullptr; }

  protected:
    ReferenceBase(const char* field, bool required, void* ptr);
    // A copy (a cloned component) joins the collector current for its new owner.
    ReferenceBase(const ReferenceBase& other);
    ReferenceBase& operator=(const ReferenceBase& other) {
        ptr_ = other.ptr_;
        return *this;
    }
    ~ReferenceBase() = default;
    void* ptr_;

  private:
    const char* field_;
    bool required_;
};

template <class T, bool RequiredRef>
class Reference : public ReferenceBase {
  public:
    explicit Reference(const char* field, T* value = nullptr)
        : ReferenceBase(field, RequiredRef, const_cast<void*>(static_cast<const void*>(value))) {}
    Reference(const Reference&) = default;
    Reference& operator=(const Reference&) = default;
    Reference& operator=(T* value) {
        ptr_ = const_cast<void*>(static_cast<const void*>(value));
        return *this;
    }
    T* get() const { return static_cast<T*>(ptr_); }
    operator T*() const { return get(); }  // NOLINT: behaves as the pointer by design
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
};

// Content must wire it: an empty one stops start-up, naming the owner, the field and the content file.
template <class T>
using Required = Reference<T, true>;
// May stay empty; code that uses it checks first.
template <class T>
using Optional = Reference<T, false>;

// While alive, references constructed on this thread are gathered; Adopt then hands the owner the ones
// that lie inside it (objects are heap-allocated and never move, so their addresses stay good).
class ReferenceCollector {
  public:
    ReferenceCollector();
    ~ReferenceCollector();
    ReferenceCollector(const ReferenceCollector&) = delete;
    ReferenceCollector& operator=(const ReferenceCollector&) = delete;

    void Adopt(ReferenceSlots& into, const void* owner, size_t ownerSize);
    static ReferenceCollector* Current();

  private:
    friend class ReferenceBase;
    std::vector<const ReferenceBase*> gathered_;
    ReferenceCollector* previous_;
};

// Names the content file that creates assets and components while it is alive (nested scopes: the
// innermost). `ContentScope scope(__FILE__);` at the top of a content function or a screen builder.
class ContentScope {
  public:
    explicit ContentScope(std::string file);
    ~ContentScope();
    ContentScope(const ContentScope&) = delete;
    ContentScope& operator=(const ContentScope&) = delete;
    // The innermost scope's file, from "src/" on; "" outside any scope.
    static std::string Current();

  private:
    std::string file_;
    ContentScope* previous_;
};

// "a/b/src/shell/Home.cpp" -> "src/shell/Home.cpp"; other paths unchanged.
std::string ShortSourcePath(const char* path);

// "kestro::UI_RollButton" for a type_info's mangled name, where the compiler can say.
std::string ReadableTypeName(const char* mangled);

}  // namespace kestro::engine
