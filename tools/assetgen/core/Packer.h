#pragma once
// Places rectangles on one texture page: tallest first on shelves, trying page widths from narrow
// to wide and keeping the smallest page area. Same input, same layout.

#include <vector>

namespace assetgen {

struct PackItem {
  int w = 0, h = 0;  // pixels, without padding
  int x = 0, y = 0;  // result
};

struct PackResult {
  int pageW = 0, pageH = 0;
  bool ok = false;
};

// `padding` pixels are kept free between items and around the page edge.
PackResult packShelves(std::vector<PackItem>& items, int padding, int maxSide);

}  // namespace assetgen
