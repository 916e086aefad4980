/*
 * Keeps one process-wide font face, made by FreeType and wrapped for Cairo, which is loaded once,
 * borrowed through gameFont() and released at the end. A second load returns true at once,
 * whatever its path.
 */
#include "core/Font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace assetgen {

namespace {
FT_Library gLibrary = nullptr;
cairo_font_face_t* gFace = nullptr;
cairo_user_data_key_t gFaceKey;

void releaseFace(void* face) {
  FT_Done_Face(static_cast<FT_Face>(face));
}
}  // namespace

bool loadGameFont(const std::string& path, std::string* error) {
  if (gFace) return true;
  if (!gLibrary && FT_Init_FreeType(&gLibrary) != 0) {
    *error = "cannot start FreeType";
    return false;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(gLibrary, path.c_str(), 0, &face) != 0) {
    *error = "cannot read font " + path;
    return false;
  }
  gFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  // From here the Cairo face owns the FreeType face, and releaseFace runs when its last reference
  // goes.
  if (cairo_font_face_set_user_data(gFace, &gFaceKey, face, releaseFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(gFace);
    gFace = nullptr;
    FT_Done_Face(face);
    *error = "cannot attach font " + path;
    return false;
  }
  return true;
}

cairo_font_face_t* gameFont() {
  return gFace;
}

void unloadGameFont() {
  if (gFace) {
    cairo_font_face_destroy(gFace);
    gFace = nullptr;
  }
  // Cairo's caches may still hold the face, so they are emptied before FreeType shuts down.
  cairo_debug_reset_static_data();
  if (gLibrary) {
    FT_Done_FreeType(gLibrary);
    gLibrary = nullptr;
  }
}

}  // namespace assetgen
