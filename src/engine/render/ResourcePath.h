#pragma once
// How the drawing code finds and reads its resource files.

#include <string>

namespace eng {

class Texture;

// The full path of a resource name, or "" when no search path holds it.
std::string resolveResourcePath(const std::string& name);
bool resourceExists(const std::string& fullPath);
// Reads and decodes a packed "*.pvr.ccz" sheet; null (and a log line naming the sheet)
// when it is missing or cannot be decrypted or decompressed.
Texture* loadPackedTexture(const std::string& name, const std::string& fullPath);

}  // namespace eng
