/*
 * Keeps one process-wide list of pending references and gives each back on the next drain.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace eng {

AutoreleasePool& AutoreleasePool::getInstance() {
  static AutoreleasePool* pool = new AutoreleasePool();  // never destroyed: outlives every object
  return *pool;
}

void AutoreleasePool::drain() {
  draining_.clear();
  // Swapping first means a destructor that calls add() never grows the vector being looped over.
  draining_.swap(objects_);
  for (Ref* obj : draining_) obj->release();
  draining_.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
