#pragma once
// The game's font face for text drawn into pictures (button captions, titles, digits).
// Loaded once from a file; Cairo serialises its own use of the face, so threads may share it.

#include <cairo.h>

#include <string>

namespace assetgen {

bool loadGameFont(const std::string& path, std::string* error);
// The loaded face, or null before loadGameFont succeeds.
cairo_font_face_t* gameFont();
// Releases the face and Cairo's caches (so leak checkers see a clean exit).
void unloadGameFont();

}  // namespace assetgen
