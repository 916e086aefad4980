/*
 * Keeps a vector of raw pointers in step with their counts: adding retains, removing releases,
 * copying retains again and moving hands the references over unchanged. An object may appear more
 * than once, with one reference per entry. Elements must not be null, because they are
 * dereferenced unchecked.
 */
#pragma once
// A list of counted references: every element is retained while it is in the list.

#include <algorithm>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

template <typename T>
class RefVector {
 public:
  using iterator = typename std::vector<T*>::iterator;
  using const_iterator = typename std::vector<T*>::const_iterator;

  RefVector() = default;
  RefVector(const RefVector& o) : v_(o.v_) {
    for (T* p : v_) p->retain();
  }
  RefVector(RefVector&& o) noexcept : v_(std::move(o.v_)) { o.v_.clear(); }
  RefVector& operator=(const RefVector& o) {
    if (this != &o) {
      // Retaining before clear() protects an object that is in both lists: its count goes 1, 2, 1
      // and never reaches zero.
      for (T* p : o.v_) p->retain();
      clear();
      v_ = o.v_;
    }
    return *this;
  }
  RefVector& operator=(RefVector&& o) noexcept {
    if (this != &o) {
      clear();
      v_ = std::move(o.v_);
      o.v_.clear();
    }
    return *this;
  }
  ~RefVector() { clear(); }

  void pushBack(T* p) {
    p->retain();
    v_.push_back(p);
  }
  // An index equal to size() appends; a larger one is undefined.
  void insert(size_t index, T* p) {
    p->retain();
    v_.insert(v_.begin() + static_cast<std::ptrdiff_t>(index), p);
  }
  // Removes the first occurrence; true when it was there.
  bool eraseObject(T* p) {
    auto it = std::find(v_.begin(), v_.end(), p);
    if (it == v_.end()) return false;
    // The entry leaves the list before release(), since that may run a destructor that looks at
    // this list.
    v_.erase(it);
    p->release();
    return true;
  }
  void erase(size_t index) {
    T* p = v_[index];
    v_.erase(v_.begin() + static_cast<std::ptrdiff_t>(index));
    p->release();
  }
  void clear() {
    // The list is already empty when the releases run, so a destructor that changes it cannot
    // disturb this loop.
    std::vector<T*> old;
    old.swap(v_);
    for (T* p : old) p->release();
  }
  bool contains(const T* p) const { return std::find(v_.begin(), v_.end(), p) != v_.end(); }
  // Gives the first position when there are duplicates, or -1 when absent.
  long indexOf(const T* p) const {
    auto it = std::find(v_.begin(), v_.end(), p);
    return it == v_.end() ? -1 : static_cast<long>(it - v_.begin());
  }

  T* at(size_t i) const { return v_[i]; }
  T* operator[](size_t i) const { return v_[i]; }
  T* front() const { return v_.front(); }
  T* back() const { return v_.back(); }
  size_t size() const { return v_.size(); }
  bool empty() const { return v_.empty(); }
  const std::vector<T*>& raw() const { return v_; }
  // Reorders without touching reference counts.
  std::vector<T*>& mutableRaw() { return v_; }

  iterator begin() { return v_.begin(); }
  iterator end() { return v_.end(); }
  const_iterator begin() const { return v_.begin(); }
  const_iterator end() const { return v_.end(); }

 private:
  std::vector<T*> v_;
};

}  // namespace eng
