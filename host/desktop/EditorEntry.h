#pragma once
// The desktop game's way into the level editor: "--editor [FILE]" on the command line, and
// a button on the level map.

#include <optional>
#include <string>
#include <vector>

namespace host {

struct EditorRequest {
  bool open = false;  // start in the editor instead of the map
  std::string file;   // the level file to open there, if any
};

// Takes "--editor" and the file after it (when the next argument is not an option) out of
// `args`; the rest is the game's own command line.
EditorRequest takeEditorOption(std::vector<std::string>& args);
// The help text's lines for it.
std::string editorUsage();

// Puts the editor's button on every map, and opens the editor after the splash when asked.
void offerEditor(const EditorRequest& request);

}  // namespace host
