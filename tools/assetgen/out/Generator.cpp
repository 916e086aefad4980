/*
 * Builds the resource tree, or preview pictures, from the inventory and the registered drawings.
 * generate loads the inventory and the font, checks that the drawings exist, prepares the folders,
 * and only then collects jobs and runs them on a pool of threads. The jobs share the inventory,
 * the drawings and the font while they run, so these must outlive the pool. Errors travel back as
 * text, with the failures of all jobs gathered into one message.
 */
#include "out/Generator.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "art/Art.h"
#include "art/Rigs.h"
#include "core/Canvas.h"
#include "core/Font.h"
#include "core/Inventory.h"
#include "engine/armature/ArmatureJson.h"
#include "out/Pages.h"
#include "out/Particles.h"
#include "out/Preview.h"

#if __has_include("sound/SoundGen.h")
#include "sound/SoundGen.h"
#define LUM_HAVE_SOUNDGEN 1
#endif

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// A unit of work for runJobs: run returns false and fills the string on failure, and label then
// names the job in the message. Jobs run side by side in no fixed order, so one must not need a
// file that another writes.
struct Job {
  std::string label;
  std::function<bool(std::string*)> run;
};

// Runs the jobs on a pool of threads; every job writes its own files, so order does not matter
// for the output. Returns false with every failure listed.
bool runJobs(std::vector<Job>& jobs, int threads, std::string* error) {
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. The job
  // count then caps the result: 3 jobs on 8 cores use 3 threads.
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  threads = std::min<int>(threads, static_cast<int>(std::max<size_t>(1, jobs.size())));
  std::atomic<size_t> next{0};
  std::mutex m;
  std::vector<std::string> failures;
  auto worker = [&]() {
    for (;;) {
      // fetch_add gives each index to one worker; once the counter has passed the end, each worker
      // draws an index out of range and stops.
      size_t i = next.fetch_add(1);
      if (i >= jobs.size()) return;
      std::string err;
      if (!jobs[i].run(&err)) {
        std::lock_guard<std::mutex> lock(m);
        failures.push_back(jobs[i].label + ": " + err);
      }
    }
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too: 4 threads means 3 in the pool.
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
  if (failures.empty()) return true;
  // The workers have been joined, so no lock is needed here. Sorting keeps the message the same
  // whichever job failed first.
  std::sort(failures.begin(), failures.end());
  *error = "";
  for (const auto& f : failures) *error += f + "\n";
  return false;
}

bool makeDir(const std::string& dir, std::string* error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Tests the error code, not the return value, which is also false when the folder already
  // exists.
  if (ec) {
    *error = "cannot create " + dir + ": " + ec.message();
    return false;
  }
  return true;
}

// Puts the set's name in place of a leading "<set>", whose 5 characters are cut off:
// "<set>/animation" becomes "xhdpi/animation". A folder without that prefix, such as "effect",
// comes back unchanged.
std::string setFolder(const std::string& folder, const char* set) {
  std::string f = folder;
  if (f.rfind("<set>", 0) == 0) f = std::string(set) + f.substr(5);
  return f;
}

// Every drawing the inventory needs must exist before anything is written.
bool checkDrawings(const Inventory& inv, const ArtRegistry& art, std::string* error) {
  std::vector<std::string> missing;
  for (const auto& e : inv.entries) {
    if (e.kind == "frame" || e.kind == "picture" || e.kind == "atlas") {
      if (!art.find(e.name)) missing.push_back(e.name);
    } else if (e.kind == "armature") {
      for (const auto& p : e.parts)
        if (!art.find(e.name + "/" + p.name)) missing.push_back(e.name + "/" + p.name);
      // A trial build that is thrown away. writeRig builds the rig again, but a bad one is caught
      // here before generate removes the old folders.
      eng::ArmatureData rig;
      std::string why;
      if (!buildRig(e, &rig, &why)) missing.push_back(why);
    }
  }
  for (const Entry* e : inv.ofKind("particle")) {
    // addTreeJobs relies on both lookups having succeeded here when it dereferences their results.
    const ParticleRecipe* recipe = findParticle(e->name);
    if (!recipe)
      missing.push_back(e->name);
    else if (!art.find("effect/" + recipe->texture))
      missing.push_back("effect/" + recipe->texture);
  }
  if (missing.empty()) return true;
  *error = "no drawing for:";
  for (const auto& m : missing) *error += " " + m;
  return false;
}

bool copyFile(const std::string& from, const std::string& to, std::string* error) {
  std::ifstream in(from, std::ios::binary);
  if (!in) {
    *error = "cannot read " + from;
    return false;
  }
  std::ofstream out(to, std::ios::binary);
  out << in.rdbuf();
  if (!out) {
    *error = "cannot write " + to;
    return false;
  }
  return true;
}

bool writeTextFile(const std::string& path, const std::string& text, std::string* error) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

// The armature's description beside its images; bone positions are design units, so both sets
// share the same text.
bool writeRig(const Entry& e, const std::string& dir, std::string* error) {
  eng::ArmatureData rig;
  if (!buildRig(e, &rig, error)) return false;
  std::string why;
  std::string text = eng::writeArmatureJson(rig, why);
  if (text.empty()) {
    *error = e.name + ": " + why;
    return false;
  }
  return writeTextFile(dir + "/" + e.name + ".ExportJson", text, error);
}

// Queues the jobs for the tree and writes nothing itself. The jobs run after this returns, so they
// copy local values such as paths and image lists, but keep a reference to art and pointers into
// inv, which the caller must hold until runJobs is done.
void addTreeJobs(const Inventory& inv, const ArtRegistry& art, const GenOptions& opt,
                 std::vector<Job>& jobs) {
  std::set<std::string> only(opt.only.begin(), opt.only.end());
  auto wanted = [&](const std::string& name) { return only.empty() || only.count(name) > 0; };
  const std::string& out = opt.outDir;
  for (const auto& set : kResourceSets) {
    std::string setDir = out + "/" + set.name;
    double scale = set.scale;
    for (const auto& sheet : inv.sheets) {
      if (!wanted(sheet)) continue;
      // Frames are packed a sheet at a time, so --only selects them by the sheet's name, not by
      // their own.
      std::vector<PageImage> images;
      for (const Entry* e : inv.framesOf(sheet)) images.push_back({e->name, e->name, e->w, e->h});
      jobs.push_back({std::string(set.name) + " sheet " + sheet,
                      [&art, images, scale, setDir, sheet](std::string* err) {
                        return writePage(art, images, scale, setDir + "/packedTexture", sheet,
                                         PageFile::Packed, err);
                      }});
    }
    // Atlases too: the game reads a glyph as its design size times the content scale factor,
    // so each set needs its own copy at the set's scale.
    for (const char* kind : {"picture", "atlas"}) {
      for (const Entry* e : inv.ofKind(kind)) {
        if (!wanted(e->name)) continue;
        std::string path = out + "/" + setFolder(e->folder, set.name) + "/" + e->name;
        jobs.push_back(
            {std::string(set.name) + " " + e->name, [&art, e, scale, path](std::string* err) {
               return writePicture(art, e->name, e->w, e->h, scale, path, err);
             }});
      }
    }
    for (const Entry* e : inv.ofKind("armature")) {
      if (!wanted(e->name)) continue;
      // One page is written per stem: parts of "guide" with an empty atlas go to "guide0", those
      // naming "guide_clip_18" to a second page.
      std::map<std::string, std::vector<PageImage>> pages;  // atlas stem -> its parts
      for (const auto& p : e->parts)
        pages[atlasStem(e->name, p)].push_back(
            {e->name + "/" + p.name + ".png", e->name + "/" + p.name, p.w, p.h});
      std::string dir = out + "/" + setFolder(e->folder, set.name);
      jobs.push_back({std::string(set.name) + " armature " + e->name,
                      [&art, pages, scale, dir, e](std::string* err) {
                        // The description comes after the pages, so it is not written when one of
                        // them fails.
                        for (const auto& [stem, images] : pages)
                          if (!writePage(art, images, scale, dir, stem, PageFile::Png, err))
                            return false;
                        return writeRig(*e, dir, err);
                      }});
    }
  }
  // Shared folders: one pixel per design unit.
  std::set<std::string> textures;
  for (const Entry* e : inv.ofKind("particle")) {
    if (!wanted(e->name)) continue;
    const ParticleRecipe recipe = *findParticle(e->name);
    // Recipes may share a texture; the set leaves one job per texture, so two threads do not write
    // the same file.
    textures.insert(recipe.texture);
    std::string path = out + "/effect/" + recipe.name;
    jobs.push_back(
        {recipe.name, [&art, recipe, path](std::string* err) {
           // Draws the texture afresh for the PNG bytes in the config instead of reading the file
           // from the texture's own job, which may not have run yet.
           Canvas tex(kParticleTextureSize, kParticleTextureSize, 1.0);
           (*art.find("effect/" + recipe.texture))(tex.cr(), kParticleTextureSize,
                                                   kParticleTextureSize);
           std::string xml, why;
           if (!eng::writeParticleConfig(particleConfig(recipe, tex.pngBytes()), xml, why)) {
             *err = why;
             return false;
           }
           return writeTextFile(path, xml, err);
         }});
  }
  for (const auto& tex : textures) {
    std::string path = out + "/effect/" + tex;
    jobs.push_back({tex, [&art, tex, path](std::string* err) {
                      return writePicture(art, "effect/" + tex, kParticleTextureSize,
                                          kParticleTextureSize, 1.0, path, err);
                    }});
  }
  // "font" here and "sounds" below are fixed words for --only, not looked up in the inventory.
  if (wanted("font")) {
    std::string from = opt.assetDir + "/fonts/" + kFontSourceName;
    std::string to = out + "/fonts/" + kFontGameName;
    jobs.push_back({"font", [from, to](std::string* err) { return copyFile(from, to, err); }});
  }
#ifdef LUM_HAVE_SOUNDGEN
  if (wanted("sounds")) {
    std::string dir = out + "/sounds";
    jobs.push_back({"sounds", [dir](std::string* err) { return sound::writeAll(dir, err); }});
  }
#endif
}

}  // namespace

// The early returns come before the font is loaded. From there on, failures go through ok instead,
// so that unloadGameFont is reached on each path. With a preview folder set, the output tree is
// left untouched.
bool generate(const GenOptions& opt, std::string* error) {
  Inventory inv;
  if (!loadInventory(opt.assetDir + "/inventory.json", &inv, error)) return false;
  if (!loadGameFont(opt.assetDir + "/fonts/" + kFontSourceName, error)) return false;
  ArtRegistry art;
  registerAllArt(art);
  bool ok = checkDrawings(inv, art, error);
  std::vector<Job> jobs;
  if (ok && !opt.previewDir.empty()) {
    ok = makeDir(opt.previewDir, error);
    if (ok) {
      for (auto& p : previewJobs(inv, art, opt.previewDir))
        jobs.push_back({p.first, std::move(p.second)});
    }
  } else if (ok) {
    std::vector<std::string> dirs = {"effect", "fonts", "levels", "numbers", "res", "sounds"};
    for (const auto& set : kResourceSets) {
      dirs.push_back(set.name);
      dirs.push_back(std::string(set.name) + "/packedTexture");
      dirs.push_back(std::string(set.name) + "/animation");
    }
    // A whole run starts the folders the art owns afresh, so nothing stale is left behind (an
    // old full-size atlas in "numbers" would otherwise still be found); "levels", "res" and
    // "sounds" belong to other generators and are kept. "numbers" stays, empty, as the game
    // searches it.
    if (opt.only.empty()) {
      // Removing a set's root takes its packedTexture and animation folders along; the loop below
      // creates them again, so the removal has to come first.
      std::vector<std::string> owned = {"effect", "fonts", "numbers"};
      for (const auto& set : kResourceSets) owned.push_back(set.name);
      for (const auto& d : owned) {
        std::error_code ec;
        fs::remove_all(opt.outDir + "/" + d, ec);
      }
    }
    for (const auto& d : dirs)
      if (ok) ok = makeDir(opt.outDir + "/" + d, error);
    if (ok) addTreeJobs(inv, art, opt, jobs);
  }
  if (ok) ok = runJobs(jobs, opt.threads, error);
  // Must follow runJobs, which returns after its threads have ended, as drawings may use the face
  // until then.
  unloadGameFont();
  return ok;
}

}  // namespace assetgen
