#pragma once
// Reference counting for engine objects.
//
// Objects made by a `create` factory start with one reference that belongs to the
// autorelease pool; the pool gives it up at the end of the frame. Whoever keeps an
// object past the frame (a parent node, a RefVector, a RefPtr) retains it.

#include <cstdint>

namespace eng {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain() { ++refCount_; }
  // Drops one reference; the object deletes itself when none is left.
  void release();
  // Hands one reference to the current autorelease pool, which releases it when drained.
  Ref* autorelease();

  uint32_t getReferenceCount() const { return refCount_; }

 protected:
  Ref() = default;

 private:
  uint32_t refCount_ = 1;
};

// Builds a T with `init(args...)` and hands it back autoreleased, or null when init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
  T* obj = new T();
  if (obj->init(static_cast<Args&&>(args)...)) {
    obj->autorelease();
    return obj;
  }
  delete obj;
  return nullptr;
}

inline void safeRetain(Ref* r) {
  if (r) r->retain();
}
inline void safeRelease(Ref* r) {
  if (r) r->release();
}

}  // namespace eng
