/*
 * Creates a Cairo image surface with its drawing context and turns the finished pixels into a PNG,
 * a JPEG or a raw RGBA buffer. Both constructors go through create(), and only the one taking
 * design units adds a scale to the context. Each export flushes the surface before reading it, so
 * drawing that Cairo still holds back reaches the output.
 */
#include "core/Canvas.h"

#include <jpeglib.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

namespace assetgen {

int scaledSize(double units, double scale) {
  int v = static_cast<int>(std::lround(units * scale));
  return v < 1 ? 1 : v;
}

Canvas::Canvas(double w, double h, double scale) {
  create(scaledSize(w, scale), scaledSize(h, scale));
  // The factors come from the rounded pixel size, not from `scale`, so w x h units fill the
  // surface exactly: 45 units on 23 pixels scale by 0.511, not 0.5.
  cairo_scale(cr_, static_cast<double>(pw_) / w, static_cast<double>(ph_) / h);
}

Canvas::Canvas(int pixelW, int pixelH) {
  create(pixelW, pixelH);
}

void Canvas::create(int pw, int ph) {
  pw_ = pw;
  ph_ = ph;
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cr_ = cairo_create(surface_);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool Canvas::writePng(const std::string& path, std::string* error) const {
  cairo_surface_flush(surface_);
  cairo_status_t st = cairo_surface_write_to_png(surface_, path.c_str());
  if (st != CAIRO_STATUS_SUCCESS) {
    if (error) *error = "cannot write " + path + ": " + cairo_status_to_string(st);
    return false;
  }
  return true;
}

std::vector<uint8_t> Canvas::pngBytes() const {
  cairo_surface_flush(surface_);
  std::vector<uint8_t> out;
  // Cairo takes a plain C callback, so the lambda captures nothing and gets the vector through
  // `closure`.
  auto sink = [](void* closure, const unsigned char* data, unsigned int length) {
    auto* v = static_cast<std::vector<uint8_t>*>(closure);
    v->insert(v->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
  };
  // A failed write may have delivered some chunks already; they are dropped so that a partial PNG
  // is never returned.
  if (cairo_surface_write_to_png_stream(surface_, sink, &out) != CAIRO_STATUS_SUCCESS) out.clear();
  return out;
}

std::vector<uint8_t> Canvas::premultipliedRgba() const {
  cairo_surface_flush(surface_);
  std::vector<uint8_t> out(static_cast<size_t>(pw_) * static_cast<size_t>(ph_) * 4);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  size_t o = 0;
  for (int y = 0; y < ph_; ++y) {
    // Rows are found by the stride in bytes, since Cairo may pad a row beyond its pixels.
    const uint32_t* row =
        reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < pw_; ++x) {
      uint32_t p = row[x];  // Cairo keeps premultiplied ARGB in a native 32-bit word
      // 0x80402010 comes out as the bytes 40, 20, 10, 80.
      out[o++] = static_cast<uint8_t>((p >> 16) & 0xff);
      out[o++] = static_cast<uint8_t>((p >> 8) & 0xff);
      out[o++] = static_cast<uint8_t>(p & 0xff);
      out[o++] = static_cast<uint8_t>(p >> 24);
    }
  }
  return out;
}

bool Canvas::writeJpeg(const std::string& path, int quality, std::string* error) const {
  cairo_surface_flush(surface_);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot open " + path + " for writing";
    return false;
  }
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = static_cast<JDIMENSION>(pw_);
  cinfo.image_height = static_cast<JDIMENSION>(ph_);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; they also reset the quality and
  // coding options, so those follow.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  std::vector<unsigned char> row(static_cast<size_t>(pw_) * 3);
  for (int y = 0; y < ph_; ++y) {
    const uint32_t* src =
        reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < pw_; ++x) {
      uint32_t p = src[x];  // opaque pictures: premultiplication changes nothing
      row[x * 3 + 0] = static_cast<unsigned char>((p >> 16) & 0xff);
      row[x * 3 + 1] = static_cast<unsigned char>((p >> 8) & 0xff);
      row[x * 3 + 2] = static_cast<unsigned char>(p & 0xff);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // Closing flushes the last buffered bytes, so a full disk may only show up here.
  bool ok = std::fclose(f) == 0;
  if (!ok && error) *error = "cannot finish " + path;
  return ok;
}

bool readPngSize(const std::string& path, int* w, int* h) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  for (int i = 0; i < 8; ++i)
    if (head[i] != sig[i]) return false;
  // The sizes are big-endian and follow the 8-byte signature and the first chunk's length and
  // type: 00 00 02 80 gives 640.
  auto be = [&](int o) {
    return static_cast<int>((head[o] << 24) | (head[o + 1] << 16) | (head[o + 2] << 8) |
                            head[o + 3]);
  };
  *w = be(16);
  *h = be(20);
  return true;
}

}  // namespace assetgen
