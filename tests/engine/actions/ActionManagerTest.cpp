/*
 * Checks the order in which targets are stepped, and that a tree removed from the scene stops
 * acting and is freed. Marker actions write a letter each into one shared log, so the text
 * gathered over one frame shows who was stepped and when. Counted nodes raise a shared counter as
 * they are destroyed.
 */
#include "engine/actions/ActionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace {

// Never ends; writes its mark into the log each time it is stepped.
class Marker : public eng::Action {
 public:
  bool init(std::string* log, char mark) {
    log_ = log;
    mark_ = mark;
    return true;
  }
  bool isDone() const override { return false; }
  float step(float) override {
    *log_ += mark_;
    return 0;
  }
  eng::Action* clone() const override { return eng::createAutoreleased<Marker>(log_, mark_); }

 private:
  std::string* log_ = nullptr;
  char mark_ = 0;
};

class Counted : public eng::Node {
 public:
  bool init(int* deaths) {
    deaths_ = deaths;
    return eng::Node::init();
  }
  ~Counted() override { ++*deaths_; }

 private:
  int* deaths_ = nullptr;
};

class Manager : public EngineTest {
 protected:
  // The log is emptied first, so the result holds the marks of this one frame.
  std::string frame() {
    log.clear();
    driver.step();
    return log;
  }
  eng::Node* acting(eng::Node* parent, char mark) {
    auto* n = eng::Node::create();
    parent->addChild(n);
    n->runAction(eng::createAutoreleased<Marker>(&log, mark));
    return n;
  }
  std::string log;
};

TEST_F(Manager, TargetsKeepTheirStepOrderAsOthersLeaveAndReturn) {
  std::vector<eng::Node*> nodes;
  for (char mark : std::string("abcdef")) nodes.push_back(acting(scene, mark));
  EXPECT_EQ(frame(), "abcdef");

  // The second node leaves the tree and must not be used again. The fourth only stops acting; it
  // stays in the scene, so it can start again below.
  nodes[1]->removeFromParentAndCleanup(true);
  nodes[3]->stopAllActions();
  EXPECT_EQ(frame(), "acef");

  // A target that still acts keeps its place; one that starts again goes last.
  nodes[4]->runAction(eng::createAutoreleased<Marker>(&log, 'E'));
  nodes[3]->runAction(eng::createAutoreleased<Marker>(&log, 'd'));
  EXPECT_EQ(frame(), "aceEfd");
}

TEST_F(Manager, ATreeLeavingAtOnceStopsAndFreesEveryNode) {
  int deaths = 0;
  eng::Node* layer = eng::Node::create();
  scene->addChild(layer);
  constexpr int kNodes = 2000;
  // An even node goes under the layer and the odd one after it under that node, so the tree is two
  // levels deep.
  for (int i = 0; i < kNodes; ++i) {
    auto* n = eng::createAutoreleased<Counted>(&deaths);
    (i % 2 ? layer->getChildren().back() : layer)->addChild(n);
    n->runAction(eng::createAutoreleased<Marker>(&log, 'x'));
  }
  acting(scene, 's');
  EXPECT_EQ(frame(), std::string(kNodes, 'x') + "s");

  layer->removeFromParentAndCleanup(true);
  // No frame runs between the removal and this count, so the nodes must be freed by the removal
  // itself.
  EXPECT_EQ(deaths, kNodes);
  EXPECT_EQ(frame(), "s");
}

}  // namespace
