/*
 * Turns named drawings into files, either one picture alone or many packed on a sheet with a
 * plist. Both paths render through drawImage, which returns an owned canvas, or null with the
 * error text set. A page is drawn first, packed by the resulting pixel sizes, copied onto the
 * sheet and written, and its plist comes last. A failed plist therefore leaves the texture on
 * disk.
 */
#include "out/Pages.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "core/Canvas.h"
#include "core/Packer.h"
#include "engine/formats/PackedTexture.h"
#include "engine/formats/SpriteFrameList.h"
#include "engine/formats/TextureKeyDefault.h"

namespace assetgen {

namespace {

bool writeText(const std::string& path, const std::string& text, std::string* error) {
  // Binary mode matters because the packed texture passes through here too, and newline
  // translation would corrupt it.
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

std::unique_ptr<Canvas> drawImage(const ArtRegistry& art, const std::string& drawName, double w,
                                  double h, double scale, std::string* error) {
  const DrawFn* fn = art.find(drawName);
  if (!fn) {
    *error = "no drawing for \"" + drawName + "\"";
    return nullptr;
  }
  auto canvas = std::make_unique<Canvas>(w, h, scale);
  cairo_save(canvas->cr());
  // The clip keeps a drawing from painting outside its w by h box.
  cairo_rectangle(canvas->cr(), 0, 0, w, h);
  cairo_clip(canvas->cr());
  (*fn)(canvas->cr(), w, h);
  cairo_restore(canvas->cr());
  // Cairo errors stick to the context, so one check here covers the earlier calls.
  cairo_status_t st = cairo_status(canvas->cr());
  if (st != CAIRO_STATUS_SUCCESS) {
    *error = "drawing \"" + drawName + "\" failed: " + cairo_status_to_string(st);
    return nullptr;
  }
  return canvas;
}

}  // namespace

bool writePicture(const ArtRegistry& art, const std::string& drawName, double w, double h,
                  double scale, const std::string& path, std::string* error) {
  auto canvas = drawImage(art, drawName, w, h, scale, error);
  if (!canvas) return false;
  // The match is case-sensitive and needs a character before the suffix: "a.jpg" gives a JPEG,
  // "a.JPG" a PNG.
  bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
  return jpeg ? canvas->writeJpeg(path, 88, error) : canvas->writePng(path, error);
}

bool writePage(const ArtRegistry& art, const std::vector<PageImage>& images, double scale,
               const std::string& dir, const std::string& base, PageFile file, std::string* error) {
  std::vector<std::unique_ptr<Canvas>> drawn;
  std::vector<PackItem> items;
  for (const auto& img : images) {
    auto c = drawImage(art, img.drawName, img.w, img.h, scale, error);
    if (!c) return false;
    // Sizes are in pixels, after scaling; items, drawn and images must keep the same index order
    // for the copy loop below.
    items.push_back(PackItem{c->pixelWidth(), c->pixelHeight(), 0, 0});
    drawn.push_back(std::move(c));
  }
  PackResult page = packShelves(items, 2, kMaxPageSide);
  if (!page.ok) {
    *error = "sheet " + base + " does not fit on one " + std::to_string(kMaxPageSide) + " page";
    return false;
  }
  Canvas sheet(page.pageW, page.pageH);
  cairo_set_operator(sheet.cr(), CAIRO_OPERATOR_SOURCE);
  eng::SpriteFrameList list;
  list.format = 2;
  list.textureSize = eng::Size(static_cast<float>(page.pageW), static_cast<float>(page.pageH));
  for (size_t i = 0; i < images.size(); ++i) {
    const PackItem& it = items[i];
    cairo_set_source_surface(sheet.cr(), drawn[i]->surface(), it.x, it.y);
    // SOURCE also overwrites with the transparency beyond the image's edges, so the fill must stay
    // inside this slot or it would erase neighbours.
    cairo_rectangle(sheet.cr(), it.x, it.y, it.w, it.h);
    cairo_fill(sheet.cr());
    eng::SpriteFrameInfo f;
    f.name = images[i].frameName;
    f.rect = eng::Rect(static_cast<float>(it.x), static_cast<float>(it.y), static_cast<float>(it.w),
                       static_cast<float>(it.h));
    // Equal to the frame's own size, since no borders are trimmed.
    f.originalSize = eng::Size(static_cast<float>(it.w), static_cast<float>(it.h));
    list.frames.push_back(std::move(f));
  }
  // Sorting by name makes the plist order independent of packing; each frame already carries its
  // own rect.
  std::sort(
      list.frames.begin(), list.frames.end(),
      [](const eng::SpriteFrameInfo& a, const eng::SpriteFrameInfo& b) { return a.name < b.name; });
  std::string texture;
  if (file == PageFile::Packed) {
    texture = base + ".pvr.ccz";
    eng::RgbaImage image;
    image.width = page.pageW;
    image.height = page.pageH;
    const std::vector<uint8_t> rgba = sheet.premultipliedRgba();
    image.rgba.assign(rgba.begin(), rgba.end());
    image.premultiplied = true;
    std::vector<uint8_t> bytes = eng::encodePackedTexture(image, eng::defaultTextureKey());
    if (bytes.empty()) {
      *error = "cannot pack " + texture;
      return false;
    }
    std::string text(bytes.begin(), bytes.end());
    if (!writeText(dir + "/" + texture, text, error)) return false;
  } else {
    texture = base + ".png";
    if (!sheet.writePng(dir + "/" + texture, error)) return false;
  }
  // The name has no folder, as the texture is written beside the plist.
  list.textureFileName = texture;
  list.realTextureFileName = texture;
  std::string xml, why;
  if (!eng::writeSpriteFrameList(list, xml, why)) {
    *error = base + ".plist: " + why;
    return false;
  }
  return writeText(dir + "/" + base + ".plist", xml, error);
}

}  // namespace assetgen
