/*
 * Tracks which references belong to which owner and which content file created it. Collectors and
 * content scopes each form a per-thread stack linked through previous_, so they must be destroyed
 * in reverse order of construction. References register themselves with the top collector as they
 * are constructed; Adopt then sorts out the owner's own and stamps the origin, and MissingRequired
 * later reads their state.
 */
#include "engine/Reference.h"

#include <cxxabi.h>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace kestro::engine {

namespace {
// The owner being constructed and the content file creating it, on this thread (the game builds its
// content on the main thread; the scopes nest and unwind with the stack).
thread_local ReferenceCollector* currentCollector = nullptr;
thread_local ContentScope* currentScope = nullptr;
}  // namespace

std::vector<std::string> ReferenceSlots::MissingRequired() const {
    std::vector<std::string> out;
    // Reads the slots as they are now, so wiring done after Adopt counts. The owner must still be
    // alive, because the slots point into it.
    for (const ReferenceBase* slot : slots_)
        if (slot->IsRequired() && !slot->IsSet()) out.emplace_back(slot->Field());
    return out;
}

bool ReferenceSlots::FirstReport(const char* file, int line) const {
    // The pair compares the file by pointer, not by text; two equal names at different addresses
    // are two sites.
    const std::pair<const char*, int> site{file, line};
    if (std::find(reported_.begin(), reported_.end(), site) != reported_.end()) return false;
    reported_.push_back(site);
    return true;
}

ReferenceBase::ReferenceBase(const char* field, bool required, void* ptr)
    : ptr_(ptr), field_(field), required_(required) {
    if (currentCollector) currentCollector->gathered_.push_back(this);
}

// Registers the new object, not the one copied from: the clone's slots must point into the clone.
// The field name is shared by pointer, so its text must outlive both.
ReferenceBase::ReferenceBase(const ReferenceBase& other)
    : ptr_(other.ptr_), field_(other.field_), required_(other.required_) {
    if (currentCollector) currentCollector->gathered_.push_back(this);
}

ReferenceCollector::ReferenceCollector() : previous_(currentCollector) { currentCollector = this; }

ReferenceCollector::~ReferenceCollector() { currentCollector = previous_; }

ReferenceCollector* ReferenceCollector::Current() { return currentCollector; }

void ReferenceCollector::Adopt(ReferenceSlots& into, const void* owner, size_t ownerSize) {
    // Only the owner's own members: a reference made in passing (a local in a constructor) is not one.
    auto begin = static_cast<const char*>(owner);
    // A gathered local may already be destroyed here, so a slot is only compared by address, never
    // read. With an owner of 64 bytes at 1000, addresses 1000 to 1063 are its own.
    for (const ReferenceBase* slot : gathered_) {
        auto at = reinterpret_cast<const char*>(slot);
        if (at >= begin && at < begin + ownerSize) into.slots_.push_back(slot);
    }
    gathered_.clear();
    into.origin_ = ContentScope::Current();
}

ContentScope::ContentScope(std::string file) : file_(ShortSourcePath(file.c_str())), previous_(currentScope) {
    currentScope = this;
}

ContentScope::~ContentScope() { currentScope = previous_; }

std::string ContentScope::Current() { return currentScope ? currentScope->file_ : std::string(); }

// The last "/src/" wins: "/x/src/a/src/b.cpp" gives "src/b.cpp". A path that already starts with
// "src/" is returned whole, and null gives an empty string.
std::string ShortSourcePath(const char* path) {
    std::string p = path ? path : "";
    if (p.rfind("src/", 0) == 0) return p;
    size_t at = p.rfind("/src/");
    return at == std::string::npos ? p : p.substr(at + 1);
}

std::string ReadableTypeName(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. A name it cannot
    // decode is returned as it came.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace kestro::engine
