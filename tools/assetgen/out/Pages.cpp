#include "out/Pages.h"

#include <fstream>
#include <memory>

#include "core/Canvas.h"
#include "core/Packer.h"
#include "core/Plist.h"

namespace assetgen {

namespace {

bool writeText(const std::string& path, const std::string& text, std::string* error) {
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
  cairo_rectangle(canvas->cr(), 0, 0, w, h);
  cairo_clip(canvas->cr());
  (*fn)(canvas->cr(), w, h);
  cairo_restore(canvas->cr());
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
  bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
  return jpeg ? canvas->writeJpeg(path, 88, error) : canvas->writePng(path, error);
}

bool writePage(const ArtRegistry& art, const std::vector<PageImage>& images, double scale,
               const std::string& dir, const std::string& base, std::string* error) {
  std::vector<std::unique_ptr<Canvas>> drawn;
  std::vector<PackItem> items;
  for (const auto& img : images) {
    auto c = drawImage(art, img.drawName, img.w, img.h, scale, error);
    if (!c) return false;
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
  PlistValue frames = PlistValue::dict();
  for (size_t i = 0; i < images.size(); ++i) {
    const PackItem& it = items[i];
    cairo_set_source_surface(sheet.cr(), drawn[i]->surface(), it.x, it.y);
    cairo_rectangle(sheet.cr(), it.x, it.y, it.w, it.h);
    cairo_fill(sheet.cr());
    PlistValue f = PlistValue::dict();
    f.set("frame", PlistValue::string(plistRect(it.x, it.y, it.w, it.h)));
    f.set("offset", PlistValue::string(plistPoint(0, 0)));
    f.set("rotated", PlistValue::boolean(false));
    f.set("sourceColorRect", PlistValue::string(plistRect(0, 0, it.w, it.h)));
    f.set("sourceSize", PlistValue::string(plistPoint(it.w, it.h)));
    frames.set(images[i].frameName, std::move(f));
  }
  std::string png = base + ".png";
  if (!sheet.writePng(dir + "/" + png, error)) return false;
  PlistValue root = PlistValue::dict();
  root.set("frames", std::move(frames));
  PlistValue meta = PlistValue::dict();
  meta.set("format", PlistValue::integer(2));
  meta.set("realTextureFileName", PlistValue::string(png));
  meta.set("size", PlistValue::string(plistPoint(page.pageW, page.pageH)));
  meta.set("textureFileName", PlistValue::string(png));
  root.set("metadata", std::move(meta));
  return writeText(dir + "/" + base + ".plist", toPlistXml(root), error);
}

}  // namespace assetgen
