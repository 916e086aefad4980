#pragma once
// Collects the references handed out by `create` factories and releases them once per
// frame (the Director drains it at the end of every frame).

#include <cstddef>
#include <vector>

namespace eng {

class Ref;

class AutoreleasePool {
 public:
  static AutoreleasePool& getInstance();

  void add(Ref* object) { objects_.push_back(object); }
  // Releases every collected reference. Objects autoreleased while draining (by a
  // destructor, say) are kept for the next drain.
  void drain();
  bool contains(const Ref* object) const;
  size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
  std::vector<Ref*> draining_;
};

}  // namespace eng
