#pragma once
// How the drawing code finds and reads its resource files.

#include <string>

namespace eng {

// The full path of a resource name, or "" when no search path holds it.
std::string resolveResourcePath(const std::string& name);
bool resourceExists(const std::string& fullPath);

}  // namespace eng
