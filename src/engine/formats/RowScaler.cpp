/*
 * Shrinks pictures by bilinear blending while holding just two input rows. The constructor works
 * out the horizontal sample positions once; feed then keeps the latest two rows, finds which
 * output rows they complete, and has emit blend each one and pass it to the sink. scaleDown runs
 * the same path over a picture already in memory.
 */
#include "engine/formats/RowScaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

// Where output pixel `i` of `outN` samples an input of `inN`: pixel centres line up.
double sourceAt(int i, int inN, int outN) {
  // Going from 4 to 2, the outputs sample at 0.5 and 2.5, so each blends two neighbouring inputs
  // equally.
  return std::clamp((i + 0.5) * inN / outN - 0.5, 0.0, static_cast<double>(inN - 1));
}

}  // namespace

RowScaler::RowScaler(int inWidth, int inHeight, int outWidth, int outHeight, RgbaImage& out)
    : RowScaler(inWidth, inHeight, outWidth, outHeight, RowSink{}) {
  out.width = outW_;
  out.height = outH_;
  out.rgba.assign(out.byteSize(), 0);
  // The sink keeps a reference to `out`, which must therefore outlive the scaler's last feed.
  sink_ = [&out](int y, const uint8_t* row) {
    std::memcpy(out.rgba.data() + static_cast<size_t>(y) * out.width * 4, row,
                static_cast<size_t>(out.width) * 4);
  };
}

RowScaler::RowScaler(int inWidth, int inHeight, int outWidth, int outHeight, RowSink sink)
    : inW_(inWidth),
      inH_(inHeight),
      outW_(std::clamp(outWidth, 1, inWidth)),
      outH_(std::clamp(outHeight, 1, inHeight)),
      sink_(std::move(sink)) {
  row_.resize(static_cast<size_t>(outW_) * 4);
  taps_.resize(static_cast<size_t>(outW_));
  for (int x = 0; x < outW_; ++x) {
    const double s = sourceAt(x, inW_, outW_);
    const int x0 = static_cast<int>(s);
    // At the last column x1 falls back to x0, so no tap reads past the row.
    taps_[static_cast<size_t>(x)] = {x0, std::min(x0 + 1, inW_ - 1),
                                     static_cast<uint32_t>(std::lround((s - x0) * 256))};
  }
  previous_.resize(static_cast<size_t>(inW_) * 4);
  current_.resize(previous_.size());
}

void RowScaler::feed(const uint8_t* row) {
  if (fed_ >= inH_) return;
  previous_.swap(current_);
  std::memcpy(current_.data(), row, current_.size());
  const int have = fed_++;  // the row just fed; `previous_` holds the one before
  // Every output row whose two input rows are now in: they are `have` − 1 and `have`, or
  // `have` alone where an edge or an exact hit needs no second.
  while (nextOut_ < outH_) {
    const double s = sourceAt(nextOut_, inH_, outH_);
    const int y0 = static_cast<int>(s);
    const uint32_t w1 = static_cast<uint32_t>(std::lround((s - y0) * 256));
    const int y1 = std::min(y0 + 1, inH_ - 1);
    // With no weight on the second row, the output need not wait for it; `b` may then point at an
    // unrelated row, which emit multiplies by zero.
    const int needed = w1 == 0 ? y0 : y1;
    if (needed > have) return;
    const uint8_t* a = y0 == have ? current_.data() : previous_.data();
    const uint8_t* b = y1 == have ? current_.data() : previous_.data();
    emit(nextOut_++, a, b, w1);
  }
}

void RowScaler::emit(int y, const uint8_t* a, const uint8_t* b, uint32_t wb) {
  uint8_t* o = row_.data();
  const uint32_t wa = 256 - wb;
  for (const Tap& t : taps_) {
    const uint8_t* a0 = a + t.x0 * 4;
    const uint8_t* a1 = a + t.x1 * 4;
    const uint8_t* b0 = b + t.x0 * 4;
    const uint8_t* b1 = b + t.x1 * 4;
    const uint32_t w1 = t.w1, w0 = 256 - w1;
    for (int c = 0; c < 4; ++c) {
      const uint32_t top = a0[c] * w0 + a1[c] * w1;
      const uint32_t bottom = b0[c] * w0 + b1[c] * w1;
      // Both weight pairs total 256, so the sum is scaled by 65536; adding half of that rounds,
      // and the largest value, 255 * 65536 + 32768, still fits 32 bits.
      o[c] = static_cast<uint8_t>((top * wa + bottom * wb + (1u << 15)) >> 16);
    }
    o += 4;
  }
  sink_(y, row_.data());
}

int heightAtWidth(int width, int height, int toWidth) {
  // A 300 × 200 picture taken to 100 wide gives 66.67, so 67. `width` must not be zero.
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * toWidth / width)));
}

void scaleDown(RgbaImage& image, int width, int height) {
  if (width >= image.width && height >= image.height) return;
  RgbaImage scaled;
  // All four channels are blended alike, so the result stays in the input's alpha form.
  scaled.premultiplied = image.premultiplied;
  RowScaler scaler(image.width, image.height, width, height, scaled);
  for (int y = 0; y < image.height; ++y)
    scaler.feed(image.rgba.data() + static_cast<size_t>(y) * image.width * 4);
  image = std::move(scaled);
}

}  // namespace eng
