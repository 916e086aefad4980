// Every screen at the frame shapes players have: the map, a level in play and every pop-up
// at 9:16, 9:19.5, 3:4 and in a 16:9 window (which shows a 3:4 picture in its middle). Every
// button and every label shown lies wholly inside the visible area, and no two shown buttons
// cover each other.
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/label/Label.h"
#include "engine/label/LabelAtlas.h"
#include "engine/menu/MenuItem.h"
#include "game/app/DisplaySetup.h"
#include "game/app/ScreenTour.h"

namespace game {
namespace {

constexpr int kLevel = 5;  // no tutorial clip of its own

struct FrameShape {
  const char* name;
  double width, height;  // the window, in pixels
};
const FrameShape kShapes[] = {
    {"9:16", 1080, 1920},
    {"9:19.5", 1080, 2340},
    {"3:4", 1536, 2048},
    {"16:9", 1920, 1080},
};

bool shownInTree(const eng::Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

// The node's own rectangle in world coordinates.
eng::Rect worldBox(const eng::Node* node) {
  const eng::Size s = node->getContentSize();
  const eng::Vec2 corners[] = {
      node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({s.width, 0}),
      node->convertToWorldSpace({0, s.height}), node->convertToWorldSpace({s.width, s.height})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const eng::Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

class LayoutInFrame : public playtest::PlaySceneTest {
 protected:
  // The design fit of a window of this shape, as start-up sets it.
  void useShape(const FrameShape& shape) {
    const double aspect = pictureAspectFor(shape.width / shape.height);
    const float height = static_cast<float>(std::min(shape.height, shape.width / aspect));
    const float width = static_cast<float>(height * aspect);
    auto& view = eng::Director::getInstance().getView();
    view.setFrameSize(width, height);
    const DisplayPlan plan = planDisplay(width, height);
    view.setDesignResolutionSize(plan.sizes.design.width, plan.sizes.design.height,
                                 eng::ResolutionPolicy::NoBorder);
  }

  // Every shown button and label under `root` that is not wholly in view, by name and box.
  std::vector<std::string> outside(eng::Node* root,
                                   const std::function<bool(eng::Node*)>& skip = {}) const {
    const eng::Director& d = eng::Director::getInstance();
    const eng::Rect view(d.getVisibleOrigin(), d.getVisibleSize());
    std::vector<std::string> out;
    std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
      if (!node->isVisible() || (skip && skip(node))) return;
      const bool checked = dynamic_cast<eng::MenuItem*>(node) || dynamic_cast<eng::Label*>(node) ||
                           dynamic_cast<eng::LabelAtlas*>(node);
      if (checked && shownInTree(node) && node->getDisplayedOpacity() > 0) {
        const eng::Rect b = worldBox(node);
        const float slack = 1;
        if (b.getMinX() < view.getMinX() - slack || b.getMaxX() > view.getMaxX() + slack ||
            b.getMinY() < view.getMinY() - slack || b.getMaxY() > view.getMaxY() + slack) {
          std::ostringstream line;
          auto* label = dynamic_cast<eng::TextHolder*>(node);
          line << (label ? "\"" + label->getString() + "\"" : "button " + node->getName()) << " at "
               << b.getMinX() << "," << b.getMinY() << " to " << b.getMaxX() << "," << b.getMaxY()
               << " (view " << view.getMinX() << "," << view.getMinY() << " to " << view.getMaxX()
               << "," << view.getMaxY() << ")";
          out.push_back(line.str());
        }
      }
      for (eng::Node* child : node->getChildren()) walk(child);
    };
    walk(root);
    return out;
  }

  // Every pair of shown buttons under `root` that cover each other: a press there is a guess.
  std::vector<std::string> overlapping(eng::Node* root,
                                       const std::function<bool(eng::Node*)>& skip = {}) const {
    std::vector<eng::Rect> buttons;
    std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
      if (!node->isVisible() || (skip && skip(node))) return;
      if (dynamic_cast<eng::MenuItem*>(node) && shownInTree(node) &&
          node->getDisplayedOpacity() > 0)
        buttons.push_back(worldBox(node));
      for (eng::Node* child : node->getChildren()) walk(child);
    };
    walk(root);
    std::vector<std::string> out;
    const float slack = 8;  // design units: rounded corners may touch
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const eng::Rect& a = buttons[i];
        const eng::Rect& b = buttons[j];
        const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
        const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
        if (w > slack && h > slack) {
          std::ostringstream line;
          line << "buttons at " << a.getMinX() << "," << a.getMinY() << " and " << b.getMinX()
               << "," << b.getMinY() << " overlap by " << w << " x " << h;
          out.push_back(line.str());
        }
      }
    return out;
  }
};

TEST_F(LayoutInFrame, EveryButtonAndLabelOfEveryScreenIsInViewAndApart) {
  copyShippedLevel(1, kLevel);  // a top-stars level
  for (const FrameShape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    useShape(shape);
    eng::Director::getInstance().reset();
    useShape(shape);
    host_->readyTypes.insert(AdType::RewardedVideo);
    std::set<std::string> screens;
    tourScreens(kLevel,
                {[this](double seconds) { stepSeconds(seconds); },
                 [&](const char* name, eng::Node* shown, eng::Node* scrolling) {
                   screens.insert(name);
                   const auto notScrolling = [scrolling](eng::Node* n) { return n == scrolling; };
                   EXPECT_EQ(outside(shown, notScrolling), std::vector<std::string>{}) << name;
                   EXPECT_EQ(overlapping(shown, notScrolling), std::vector<std::string>{}) << name;
                 }});
    // Every screen of the game is on the tour (others may join it).
    for (const char* name :
         {"map", "goal-card", "settings", "help", "daily-bonus", "leave-the-game", "play",
          "target-tips", "guide", "shop-fire", "shop-bomb", "continue-offer", "fail-card",
          "win-card", "settings-in-play", "resume-question"})
      EXPECT_EQ(screens.count(name), 1u) << name;
  }
}

}  // namespace
}  // namespace game
