#pragma once
// Scales RGBA pictures down row by row, as a renderer's linear filtering samples them: each
// output pixel blends the four input pixels around its centre. Input rows are fed in order
// and need not all be kept, so a picture can be scaled as it is decoded.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/formats/RgbaImage.h"

namespace eng {

// Takes output row `y` (the output's width of RGBA pixels), rows in order.
using RowSink = std::function<void(int y, const uint8_t* row)>;

class RowScaler {
 public:
  // Scales `inWidth` × `inHeight` pixels into `out`, made `outWidth` × `outHeight` (each at
  // most the input's, at least 1).
  RowScaler(int inWidth, int inHeight, int outWidth, int outHeight, RgbaImage& out);
  // The same, handing each output row to `sink` instead of keeping it.
  RowScaler(int inWidth, int inHeight, int outWidth, int outHeight, RowSink sink);
  int outWidth() const { return outW_; }
  int outHeight() const { return outH_; }
  // The next input row (`inWidth` RGBA pixels); the output rows it completes are written.
  void feed(const uint8_t* row);

 private:
  struct Tap {
    int x0, x1;
    uint32_t w1;  // weight of x1, of 256
  };
  void emit(int y, const uint8_t* a, const uint8_t* b, uint32_t wb);
  int inW_, inH_, outW_, outH_;
  RowSink sink_;
  std::vector<uint8_t> row_;  // an output row on its way to the sink
  std::vector<Tap> taps_;
  std::vector<uint8_t> previous_, current_;
  int fed_ = 0;  // input rows fed so far
  int nextOut_ = 0;
};

// The height of a `width` × `height` picture scaled to `toWidth` wide, in proportion (at
// least 1): what a picture kept narrower than it is holds, whoever reads it.
int heightAtWidth(int width, int height, int toWidth);

// `image` scaled down to `width` × `height` (no larger than it is) with RowScaler.
void scaleDown(RgbaImage& image, int width, int height);

}  // namespace eng
