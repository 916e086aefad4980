#pragma once
// Scales RGBA pictures down row by row, as a renderer's linear filtering samples them: each
// output pixel blends the four input pixels around its centre. Input rows are fed in order
// and need not all be kept, so a picture can be scaled as it is decoded.

#include <cstdint>
#include <vector>

#include "engine/formats/RgbaImage.h"

namespace eng {

class RowScaler {
 public:
  // Scales `inWidth` × `inHeight` pixels into `out`, made `outWidth` × `outHeight` (each at
  // most the input's, at least 1).
  RowScaler(int inWidth, int inHeight, int outWidth, int outHeight, RgbaImage& out);
  // The next input row (`inWidth` RGBA pixels); the output rows it completes are written.
  void feed(const uint8_t* row);

 private:
  struct Tap {
    int x0, x1;
    uint32_t w1;  // weight of x1, of 256
  };
  void emit(int y, const uint8_t* a, const uint8_t* b, uint32_t wb);
  int inW_, inH_, outW_, outH_;
  RgbaImage& out_;
  std::vector<Tap> taps_;
  std::vector<uint8_t> previous_, current_;
  int fed_ = 0;  // input rows fed so far
  int nextOut_ = 0;
};

// `image` scaled down to `width` × `height` (no larger than it is) with RowScaler.
void scaleDown(RgbaImage& image, int width, int height);

}  // namespace eng
