/*
 * Makes background sprites that fill the visible area and keeps their textures stored at the width
 * they are drawn at. create sets the scale first and then calls keepSharp, since the drawn width
 * depends on it.
 */
#include "game/ui/CoverPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"

namespace game {

eng::Sprite* CoverPicture::create(const std::string& name) {
  const eng::Director& director = eng::Director::getInstance();
  const eng::Size visible = director.getVisibleSize();
  const eng::Vec2 origin = director.getVisibleOrigin();
  eng::Sprite* picture =
      eng::Sprite::createWithTexture(eng::TextureCache::getInstance().addImageParked(name));
  picture->setPosition(origin + visible.toVec2() * 0.5f);
  const eng::Size size = picture->getContentSize();
  // The larger ratio covers both axes. A 1536x2048 picture in a 1080x1920 view has ratios 0.70 and
  // 0.94; 0.9375 makes it 1440x1920, cropping 180 units on each side. An empty picture keeps its
  // scale, avoiding a division by zero.
  if (size.width > 0 && size.height > 0)
    picture->setScale(std::max(visible.width / size.width, visible.height / size.height));
  keepSharp(picture);
  return picture;
}

int CoverPicture::drawnWidth(const eng::Sprite* picture) {
  const eng::Director& director = eng::Director::getInstance();
  // Counts the picture's own scale and the view's, not those of parent nodes.
  return static_cast<int>(std::lround(picture->getContentSize().width * picture->getScaleX() *
                                      director.getView().getScaleX()));
}

void CoverPicture::keepSharp(eng::Sprite* picture) {
  eng::Texture* texture = picture ? picture->getTexture() : nullptr;
  if (!texture) return;
  const int width = drawnWidth(picture);
  // The stored width is at most the picture's own, so a window wider than that asks for it.
  if (width <= 0 || std::min(width, texture->getPixelsWide()) == texture->getStoredWidth()) return;
  texture->setStoredWidth(width);
  texture->prefetch();
}

}  // namespace game
