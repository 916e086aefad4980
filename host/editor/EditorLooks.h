#pragma once
// The editor's own pieces of look: outlined texts in the pop-up font, plain panels, and the
// signs drawn on its round buttons (bars rather than glyphs, so a minus or a plus reads as
// clearly as the button is big).

#include <string>

#include "engine/label/Label.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace editor {

inline const eng::Color4B kEditorText(255, 255, 255, 255);
inline const eng::Color4B kEditorOutline(20, 30, 60, 255);

// A text of `size` centred on its position, outlined.
eng::Label* editorText(const std::string& s, float size, const eng::Color4B& colour = kEditorText);
// A panel of `colour` covering `r`.
eng::Node* editorPanel(const eng::Rect& r, const eng::Color4B& colour);
// The sign '-', '+', '<' or '>' drawn `size` across, centred on the node's origin.
eng::Node* signLook(char sign, float size);
// Scales `label` down until it is no wider than `width` (never up).
void fitWidth(eng::Label* label, float width);
// Scales `label` down until it fits `room` (never up).
void fitInside(eng::Label* label, const eng::Size& room);

}  // namespace editor
