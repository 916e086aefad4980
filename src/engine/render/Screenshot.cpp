/*
 * Saves the running scene through the attached SDL renderer, or through a temporary canvas.
 */
#include "engine/render/Screenshot.h"

#include <cmath>

#include "engine/render/OffscreenCanvas.h"
#include "engine/scene/Director.h"

namespace eng {

bool saveScreenshot(const std::string& path) {
  Director& d = Director::getInstance();
  // The cast gives null both for no renderer and for one of another type, so either case falls
  // through to the canvas.
  if (auto* r = dynamic_cast<SdlRenderer*>(d.getRenderer())) return r->saveScreenshot(path);
  Size frame = d.getView().getFrameSize();
  auto canvas = OffscreenCanvas::create(static_cast<int>(std::lround(frame.width)),
                                        static_cast<int>(std::lround(frame.height)));
  return canvas && canvas->getRenderer().saveScreenshot(path);
}

}  // namespace eng
