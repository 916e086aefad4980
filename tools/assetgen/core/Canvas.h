#pragma once
// One drawing surface: a premultiplied ARGB image of a given pixel size, with a Cairo context
// scaled so that drawing code works in design units.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class Canvas {
 public:
  // A canvas of w x h design units drawn at `scale` pixels per unit (sizes rounded, at least 1).
  Canvas(double w, double h, double scale);
  // A canvas of exact pixel size with no scaling.
  Canvas(int pixelW, int pixelH);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int pixelWidth() const { return pw_; }
  int pixelHeight() const { return ph_; }

  bool writePng(const std::string& path, std::string* error) const;
  // The PNG file's bytes (empty on failure).
  std::vector<uint8_t> pngBytes() const;
  // Pixels as R, G, B, A bytes, rows top to bottom, colours premultiplied by alpha as drawn.
  std::vector<uint8_t> premultipliedRgba() const;
  bool writeJpeg(const std::string& path, int quality, std::string* error) const;

 private:
  void create(int pw, int ph);
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int pw_ = 0, ph_ = 0;
};

// Pixel size of `units` design units at `scale`, never below 1.
int scaledSize(double units, double scale);

// Reads the width and height from a PNG file's header; false when it is not a PNG.
bool readPngSize(const std::string& path, int* w, int* h);

}  // namespace assetgen
