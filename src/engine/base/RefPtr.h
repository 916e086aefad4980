/*
 * Matches each retain with one release across construction, assignment and destruction, with null
 * accepted throughout.
 */
#pragma once
// A retaining pointer: holds one counted reference for as long as it points at an object.

#include <cstddef>
#include <utility>

#include "engine/base/Ref.h"

namespace eng {

template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  // Adds a reference of its own: a fresh object goes from 1 to 2, and the creator still owes a
  // release.
  RefPtr(T* p) : p_(p) { safeRetain(p_); }
  RefPtr(const RefPtr& o) : p_(o.p_) { safeRetain(p_); }
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~RefPtr() { safeRelease(p_); }

  RefPtr& operator=(const RefPtr& o) { return reset(o.p_); }
  RefPtr& operator=(RefPtr&& o) noexcept {
    // Without this check, a self-move could free the object and then keep nothing.
    if (this != &o) {
      safeRelease(p_);
      p_ = std::exchange(o.p_, nullptr);
    }
    return *this;
  }
  RefPtr& operator=(T* p) { return reset(p); }

  RefPtr& reset(T* p = nullptr) {
    // Retaining first keeps p alive when it is already held: 1, 2, 1 rather than 1, 0.
    safeRetain(p);
    safeRelease(p_);
    p_ = p;
    return *this;
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const RefPtr& o) const { return p_ == o.p_; }
  bool operator==(const T* p) const { return p_ == p; }

 private:
  T* p_ = nullptr;
};

}  // namespace eng
