/*
 * Builds a list of named jobs, each of which writes one PNG for looking over the artwork. Most
 * jobs lay out single images in a labelled grid; the last one shows every armature animation as an
 * assembled pose. Building the list only gathers names and sizes from the inventory, and drawing
 * starts when a job is called. For a pose, the rig is sampled at one moment, bone transforms are
 * chained from parent to child, and the parts are painted in depth order.
 */
#include "out/Preview.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "art/Rigs.h"
#include "core/Canvas.h"
#include "core/Paint.h"
#include "engine/armature/ArmatureSampler.h"
#include "out/Particles.h"

namespace assetgen {

namespace {

struct Cell {
  std::string label, drawName;
  double w, h;
};

// Needs at least one cell, since the column count is also a divisor. A single missing drawing
// fails the whole sheet and no file is written.
bool writeContactSheet(const ArtRegistry& art, const std::vector<Cell>& cells,
                       const std::string& title, const std::string& path, std::string* error) {
  const int cell = 260, labelH = 34, cols = std::min<int>(8, static_cast<int>(cells.size()));
  // Rounds up so that a partly filled last row gets its space: 17 cells in 8 columns give (17 + 7)
  // / 8 = 3 rows.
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
    // The checkerboard makes transparent areas visible. 260 is 13 tiles of 20, so the tiles fill
    // the cell exactly.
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
    // Shrinks but never enlarges, leaving 8 pixels on each side of the longer edge. A 488x244
    // image gets s = 0.5 and is drawn 244x122, at offset 8, 69 in its cell.
    double s = std::min(1.0, (cell - 16) / std::max(c.w, c.h));
    cairo_save(cr);
    cairo_translate(cr, cx + (cell - c.w * s) / 2, cy + (cell - c.h * s) / 2);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    cairo_clip(cr);
    (*fn)(cr, c.w, c.h);
    cairo_restore(cr);
    // The half-pixel offset centres the one-pixel line on a pixel row, which keeps it sharp.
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

// One pose of an armature: every bone's frame drawn through its chain of parent transforms.
void drawPose(cairo_t* cr, const ArtRegistry& art, const Entry& e, const eng::ArmatureData& rig,
              const std::vector<eng::BonePose>& pose) {
  // Filled in bone order, so a parent must come before its children in rig.bones; otherwise a
  // child would read a matrix not yet computed.
  std::vector<cairo_matrix_t> world(pose.size());
  for (size_t i = 0; i < pose.size(); ++i) {
    const auto& t = pose[i].transform;
    cairo_matrix_t local;
    cairo_matrix_init_translate(&local, t.position.x, -t.position.y);  // bones use y up
    cairo_matrix_rotate(&local, t.rotation * paint::kPi / 180.0);      // clockwise positive
    cairo_matrix_scale(&local, t.scaleX, t.scaleY);
    // A negative parent marks a root. For the others, cairo applies the first matrix first: the
    // bone's own transform, then its parent's.
    int parent = rig.bones[i].parent;
    if (parent >= 0)
      cairo_matrix_multiply(&world[i], &local, &world[static_cast<size_t>(parent)]);
    else
      world[i] = local;
  }
  // Sorts indices rather than bones, so pose, world and rig.bones stay aligned. Lower zOrder is
  // painted first and ends up underneath; the stable sort keeps bone order on ties.
  std::vector<size_t> order(pose.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return rig.bones[a].zOrder < rig.bones[b].zOrder; });
  for (size_t i : order) {
    const std::string& shown = rig.displayName(static_cast<int>(i), pose[i].display);
    if (shown.empty() || pose[i].transform.opacity <= 0) continue;
    std::string drawName = shown.substr(0, shown.size() - 4);  // "<armature>/<part>.png"
    const DrawFn* fn = art.find(drawName);
    // The size stays 0 when the entry has no part of that name, and the bone is then skipped
    // without an error, as it is when no drawing exists.
    double w = 0, h = 0;
    for (const auto& p : e.parts)
      if (e.name + "/" + p.name == drawName) w = p.w, h = p.h;
    if (!fn || w <= 0) continue;
    cairo_save(cr);
    cairo_transform(cr, &world[i]);
    const auto& pivot = rig.bones[i].pivot;
    // The pivot is a fraction of the image measured from its bottom edge, while cairo's y runs
    // down. For a 40x100 part with pivot (0.5, 0) the shift is (-20, -100), which puts its bottom
    // centre on the bone.
    cairo_translate(cr, -pivot.x * w, -(1 - pivot.y) * h);
    // The part is drawn into a group and faded once as a whole; fading each shape separately would
    // let overlapping shapes show through.
    cairo_push_group(cr);
    (*fn)(cr, w, h);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, pose[i].transform.opacity / 255.0);
    cairo_restore(cr);
  }
}

bool writePoseSheet(const Inventory& inv, const ArtRegistry& art, const std::string& path,
                    std::string* error) {
  // Each pose keeps its own copy of the rig. The animation is stored as an index because a pointer
  // into the rig would not follow that copy.
  struct Pose {
    const Entry* e;
    eng::ArmatureData rig;
    int anim;
  };
  std::vector<Pose> poses;
  for (const Entry* e : inv.ofKind("armature")) {
    eng::ArmatureData rig;
    if (!buildRig(*e, &rig, error)) return false;
    for (size_t a = 0; a < rig.animations.size(); ++a)
      poses.push_back({e, rig, static_cast<int>(a)});
  }
  const int cell = 260, labelH = 34, cols = 10, headerH = 60;
  const int rows = (static_cast<int>(poses.size()) + cols - 1) / cols;
  Canvas sheet(cols * cell, headerH + rows * (cell + labelH));
  cairo_t* cr = sheet.cr();
  paint::setColor(cr, hex(0x30343C));
  cairo_paint(cr);
  paint::text(cr, "armature poses (40% into each animation)", cols * cell / 2.0, headerH / 2.0, 32,
              Rgba{1, 1, 1, 1}, hex(0x101010), 2);
  for (size_t i = 0; i < poses.size(); ++i) {
    const Pose& p = poses[i];
    int cx = static_cast<int>(i % cols) * cell,
        cy = headerH + static_cast<int>(i / cols) * (cell + labelH);
    cairo_rectangle(cr, cx, cy, cell, cell);
    paint::setColor(cr, hex(0x8FB8E0));
    cairo_fill(cr);
    // Starting at 1 avoids a division by zero. The scale follows the largest single part, not the
    // assembled figure: 312 units give 156 / 312 = 0.5. A spread-out pose can still outgrow the
    // cell, hence the clip below.
    double biggest = 1;
    for (const auto& part : p.e->parts) biggest = std::max({biggest, part.w, part.h});
    double s = std::min(1.0, (cell * 0.6) / biggest);
    const eng::AnimationData& anim = p.rig.animations[static_cast<size_t>(p.anim)];
    std::vector<eng::BonePose> pose;
    eng::sampleAnimation(p.rig, anim, anim.duration * 0.4f, pose);
    cairo_save(cr);
    cairo_rectangle(cr, cx, cy, cell, cell);
    cairo_clip(cr);
    // Puts the rig's origin, not the middle of its outline, at the centre of the cell.
    cairo_translate(cr, cx + cell / 2.0, cy + cell / 2.0);
    cairo_scale(cr, s, s);
    drawPose(cr, art, *p.e, p.rig, pose);
    cairo_restore(cr);
    paint::text(cr, p.e->name + " #" + std::to_string(p.anim) + " " + anim.name, cx + cell / 2.0,
                cy + cell + labelH / 2.0, 16, Rgba{1, 1, 1, 1}, Rgba{0, 0, 0, 0}, 0, cell - 8);
  }
  return sheet.writePng(path, error);
}

}  // namespace

// The jobs hold references to inv and art, so both must outlive them.
std::vector<PreviewJob> previewJobs(const Inventory& inv, const ArtRegistry& art,
                                    const std::string& dir) {
  std::vector<PreviewJob> jobs;
  auto add = [&](const std::string& group, std::vector<Cell> cells) {
    // Skipping empty groups also protects writeContactSheet, which can't lay out zero cells.
    if (cells.empty()) return;
    std::string path = dir + "/" + group + ".png";
    // Cells, group and path are captured by value because they are gone by the time the job runs.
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
  // Several effects share a texture, and the set shows it once. Inventory names without a recipe
  // are passed over.
  std::set<std::string> textures;
  for (const Entry* e : inv.ofKind("particle"))
    if (const ParticleRecipe* recipe = findParticle(e->name)) textures.insert(recipe->texture);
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
  std::string posePath = dir + "/armature-poses.png";
  // Added even when there are no armatures; the sheet then consists of the header alone.
  jobs.emplace_back("armature-poses", [&inv, &art, posePath](std::string* err) {
    return writePoseSheet(inv, art, posePath, err);
  });
  return jobs;
}

}  // namespace assetgen
