/*
 * Deletes an object when its count reaches zero; autoreleasing queues a reference without changing
 * the count.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace eng {

Ref::~Ref() = default;

void Ref::release() {
  assert(refCount_ > 0 && "release of an object with no references");
  if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::getInstance().add(this);
  return this;
}

}  // namespace eng
