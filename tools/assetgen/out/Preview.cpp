#include "out/Preview.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "core/Canvas.h"
#include "core/Paint.h"
#include "out/Particles.h"

namespace assetgen {

namespace {

struct Cell {
  std::string label, drawName;
  double w, h;
};

bool writeContactSheet(const ArtRegistry& art, const std::vector<Cell>& cells,
                       const std::string& title, const std::string& path, std::string* error) {
  const int cell = 260, labelH = 34, cols = std::min<int>(8, static_cast<int>(cells.size()));
  const int rows = (static_cast<int>(cells.size()) + cols - 1) / cols;
  const int headerH = 60;
  Canvas sheet(cols * cell, headerH + rows * (cell + labelH));
  cairo_t* cr = sheet.cr();
  paint::setColor(cr, hex(0x30343C));
  cairo_paint(cr);
  paint::text(cr, title, cols * cell / 2.0, headerH / 2.0, 32, Rgba{1, 1, 1, 1}, hex(0x101010), 2);
  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell& c = cells[i];
    int cx = static_cast<int>(i % cols) * cell,
        cy = headerH + static_cast<int>(i / cols) * (cell + labelH);
    for (int y = 0; y < cell; y += 20)
      for (int x = 0; x < cell; x += 20) {
        paint::setColor(cr, ((x + y) / 20) % 2 ? hex(0xC8CCD2) : hex(0xE6E8EC));
        cairo_rectangle(cr, cx + x, cy + y, 20, 20);
        cairo_fill(cr);
      }
    const DrawFn* fn = art.find(c.drawName);
    if (!fn) {
      *error = "no drawing for " + c.drawName;
      return false;
    }
    double s = std::min(1.0, (cell - 16) / std::max(c.w, c.h));
    cairo_save(cr);
    cairo_translate(cr, cx + (cell - c.w * s) / 2, cy + (cell - c.h * s) / 2);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    cairo_clip(cr);
    (*fn)(cr, c.w, c.h);
    cairo_restore(cr);
    cairo_rectangle(cr, cx + 0.5, cy + 0.5, cell - 1, cell - 1);
    paint::setColor(cr, hex(0x707680));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    char size[32];
    std::snprintf(size, sizeof size, " %gx%g", c.w, c.h);
    paint::text(cr, c.label + size, cx + cell / 2.0, cy + cell + labelH / 2.0, 16, Rgba{1, 1, 1, 1},
                Rgba{0, 0, 0, 0}, 0, cell - 8);
  }
  return sheet.writePng(path, error);
}

}  // namespace

std::vector<PreviewJob> previewJobs(const Inventory& inv, const ArtRegistry& art,
                                    const std::string& dir) {
  std::vector<PreviewJob> jobs;
  auto add = [&](const std::string& group, std::vector<Cell> cells) {
    if (cells.empty()) return;
    std::string path = dir + "/" + group + ".png";
    jobs.emplace_back(group, [&art, cells, group, path](std::string* err) {
      return writeContactSheet(art, cells, group, path, err);
    });
  };
  for (const auto& sheet : inv.sheets) {
    std::vector<Cell> cells;
    for (const Entry* e : inv.framesOf(sheet)) cells.push_back({e->name, e->name, e->w, e->h});
    add("sheet-" + sheet, cells);
  }
  std::vector<Cell> pictures, numbers, particles, armatures, guide;
  for (const Entry* e : inv.ofKind("picture")) pictures.push_back({e->name, e->name, e->w, e->h});
  for (const Entry* e : inv.ofKind("atlas")) numbers.push_back({e->name, e->name, e->w, e->h});
  std::set<std::string> textures;
  for (const Entry* e : inv.ofKind("particle"))
    if (const ParticleSpec* spec = findParticle(e->name)) textures.insert(spec->texture);
  for (const auto& t : textures)
    particles.push_back(
        {t, "effect/" + t, double(kParticleTextureSize), double(kParticleTextureSize)});
  for (const Entry* e : inv.ofKind("armature"))
    for (const auto& p : e->parts)
      (e->name == "guide" ? guide : armatures)
          .push_back({e->name + "/" + p.name, e->name + "/" + p.name, p.w, p.h});
  add("pictures", pictures);
  add("numbers", numbers);
  add("particles", particles);
  add("armatures", armatures);
  add("armature-guide", guide);
  return jobs;
}

}  // namespace assetgen
