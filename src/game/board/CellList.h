#pragma once
// A short list of cells kept inline: a cell and its six neighbours at most. The flight and
// the flood fill ask for neighbour lists thousands of times a second.

#include <array>
#include <cstddef>

namespace game {

class MyTile;

class CellList {
 public:
  static constexpr size_t kCapacity = 7;

  // Appends `tile`; a full list ignores further cells.
  void push(MyTile* tile) {
    if (count_ < kCapacity) items_[count_++] = tile;
  }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  MyTile* operator[](size_t i) const { return items_[i]; }
  MyTile* const* begin() const { return items_.data(); }
  MyTile* const* end() const { return items_.data() + count_; }

 private:
  std::array<MyTile*, kCapacity> items_{};
  size_t count_ = 0;
};

}  // namespace game
