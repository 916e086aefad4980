#pragma once
// Draws the scene graph with SDL: every quad as two triangles, batched per texture into
// SDL_RenderGeometry calls. Works on a window's accelerated renderer and on a software
// renderer drawing into a surface (headless runs and screenshots).
//
// An opaque picture or fill that covers the whole frame (a scene's background) drops what
// was recorded before it: those pixels would be painted over, and painting them costs the
// most where pixels are filled in software (a browser without a GPU).
//
// Blending: where the renderer takes custom blend modes, textures are uploaded with
// premultiplied alpha and blended with (ONE, ONE_MINUS_SRC_ALPHA), additive quads with
// (ONE, ONE). The software renderer takes only the standard modes; there textures are
// uploaded un-premultiplied and blended with the standard alpha and additive blends, which
// give the same picture.

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/RetainedFrame.h"

namespace eng {

struct RenderStats {
  int quads = 0;  // handed to SDL
  int drawCalls = 0;
  int hiddenQuads = 0;  // dropped under a picture or fill covering the whole frame
  // With setMeasureFill(true): the pixels filled inside the frame, in whole frames (2: every
  // pixel twice), blended and written over.
  double blendedFill = 0;
  double copiedFill = 0;
};

class SdlRenderer : public Renderer {
 public:
  // A renderer for a window: accelerated (vsynced when asked) if the system has one, else
  // software. Null (and a log line) when neither can be made.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync);
  // A software renderer drawing into `surface` (not owned; it must outlive the renderer).
  static std::unique_ptr<SdlRenderer> createForSurface(SDL_Surface* surface);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void renderScene(Scene* scene) override;
  void fillRect(const AffineTransform& world, const Rect& rect, const Color4F& color) override;
  void drawQuad(Texture* texture, const AffineTransform& world, const TexturedQuad& quad,
                const Color4B& color, BlendMode blend = BlendMode::Normal) override;

  // The part of the output, in output pixels, where the view's frame is drawn; the rest is
  // cleared to black (letterbox bars). Defaults to the whole output.
  void setFrameRect(const SDL_Rect& rect);
  const SDL_Rect& getFrameRect() const { return frameRect_; }
  void setClearColor(const Color4B& c) { clearColor_ = c; }
  // What the window shows around the frame (the bars of a letterboxed picture).
  void setSurroundColor(const Color3B& c) { surroundColor_ = c; }
  const Color3B& getSurroundColor() const { return surroundColor_; }

  // Draws `scene` (the running scene when null) and copies the frame into a new RGBA
  // surface the caller frees; null on failure or with nothing to draw.
  SDL_Surface* capture(Scene* scene = nullptr);
  // Draws the running scene and writes the frame as a PNG file; false (and a log line)
  // on failure.
  bool saveScreenshot(const std::string& path);

  SDL_Renderer* getSdlRenderer() const { return renderer_; }
  bool isPremultipliedBlend() const { return premultipliedBlend_; }
  bool isSoftware() const { return software_; }
  // Builds every batch but hands none to SDL: what is left is the engine's own work
  // (walking the graph, transforming, batching), for measuring it.
  void setDryRun(bool on) { dryRun_ = on; }
  // Whether what a picture covering the whole frame hides is dropped (on by default; off
  // draws everything, to compare).
  void setDropHidden(bool on) { dropHidden_ = on; }
  // Whether each frame counts the pixels it fills (RenderStats::blendedFill, copiedFill).
  void setMeasureFill(bool on) { measureFill_ = on; }
  // What the last renderScene drew.
  const RenderStats& getLastFrameStats() const { return lastStats_; }

  // Software only, for an output that keeps its pixels between frames (a window's surface,
  // an offscreen canvas): each frame draws only what changed since the last (RetainedFrame),
  // which gives the same picture. Off by default: a frame then draws everything.
  void setRetainedDrawing(bool on);
  // The output no longer shows the last frame (a window exposed or resized): the next
  // frame draws everything.
  void forgetLastFrame();
  const RetainedFrame& getRetainedFrame() const { return retainedFrame_; }

  // Accelerated only, for an output whose pixels stay from one frame to the next but cannot
  // be read back cheaply (a browser's canvas that preserves its drawing buffer): each frame
  // draws what lies in the part where it differs from the last (ChangedRegion), clipped to
  // it, and nothing when it is the same; the picture is what drawing everything makes.
  // Off by default.
  void setOutputKeepsPixels(bool on);
  bool outputKeepsPixels() const { return outputKeepsPixels_; }

 private:
  SdlRenderer(SDL_Renderer* renderer, bool software);
  // Software only: copies an upright quad (vertices in corner order, of a texW × texH
  // texture, drawn as `op` says) that reaches past the frame as the part inside it; false
  // when it draws it not.
  bool copyCutToFrame(DrawOp op, int texW, int texH, const SDL_Vertex* v);
  // Records `op` in this frame's list (a quad with its four vertices).
  void addOp(const DrawOp& op, const SDL_Vertex* quad = nullptr);
  // Hands the frame's list to SDL: all of it, or what changed where drawing is retained.
  void drawFrameOps();
  // Draws operations [first, end), clipped to `clip` (output pixels) when given.
  void drawOps(size_t first, size_t end, const SDL_Rect* clip = nullptr);
  // Draws the part of this frame that differs from the one on the output.
  void drawChangedPart();
  void drawQuads(const DrawOp& first, int quads);
  // The surface a software renderer draws into; null for others.
  SDL_Surface* outputSurface() const;
  AffineTransform viewTransform() const;
  SDL_Color toVertexColor(const Color4B& c) const;

  SDL_Renderer* renderer_;
  bool software_;
  bool premultipliedBlend_ = false;
  SDL_BlendMode blendMode_ = SDL_BLENDMODE_BLEND;
  bool dryRun_ = false;
  SDL_BlendMode additiveMode_ = SDL_BLENDMODE_ADD;
  SDL_Rect frameRect_{0, 0, 0, 0};
  Color4B clearColor_{0, 0, 0, 255};
  Color3B surroundColor_{0, 0, 0};
  AffineTransform view_;

  SDL_Surface* surface_ = nullptr;  // the target of a renderer made for a surface
  DrawList frame_;                  // this frame's drawing, recorded before it is drawn
  bool retained_ = false;
  bool dropHidden_ = true;
  bool measureFill_ = false;
  RetainedFrame retainedFrame_;
  bool outputKeepsPixels_ = false;
  DrawList shown_;  // what the output shows, when it keeps its pixels
  ChangedRegion changed_;
  bool shownValid_ = false;
  SDL_Point shownSize_{0, 0};
  std::vector<int> indices_;  // a fixed quad pattern, grown as needed
  RenderStats stats_, lastStats_;
};

}  // namespace eng
