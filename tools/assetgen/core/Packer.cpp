#include "core/Packer.h"

#include <algorithm>
#include <numeric>

namespace assetgen {

namespace {

// Lays items out at a fixed page width; returns the page height, or -1 when an item is too wide.
int layout(std::vector<PackItem>& items, const std::vector<size_t>& order, int pageW, int padding) {
  int x = padding, y = padding, shelfH = 0;
  for (size_t idx : order) {
    PackItem& it = items[idx];
    if (it.w + 2 * padding > pageW) return -1;
    if (x + it.w + padding > pageW) {
      y += shelfH + padding;
      x = padding;
      shelfH = 0;
    }
    it.x = x;
    it.y = y;
    x += it.w + padding;
    shelfH = std::max(shelfH, it.h);
  }
  return y + shelfH + padding;
}

}  // namespace

PackResult packShelves(std::vector<PackItem>& items, int padding, int maxSide) {
  PackResult best;
  std::vector<size_t> order(items.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (items[a].h != items[b].h) return items[a].h > items[b].h;
    return items[a].w > items[b].w;
  });
  long long bestArea = -1;
  int bestW = 0;
  for (int w = 64; w <= maxSide; w += 64) {
    int h = layout(items, order, w, padding);
    if (h < 0 || h > maxSide) continue;
    long long area = static_cast<long long>(w) * h;
    // Prefer near-square pages among equal areas (narrower width wins ties by loop order).
    if (bestArea < 0 || area < bestArea * 98 / 100 ||
        (area <= bestArea && std::abs(w - h) < std::abs(bestW - best.pageH))) {
      bestArea = area;
      bestW = w;
      best.pageW = w;
      best.pageH = h;
    }
  }
  if (bestArea < 0) return best;
  layout(items, order, bestW, padding);
  best.ok = true;
  return best;
}

}  // namespace assetgen
