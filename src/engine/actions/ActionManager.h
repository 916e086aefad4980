#pragma once
// Runs every node's actions once per frame. A node with running actions is kept alive
// (retained) until its last action ends or is stopped.

#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();

  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  // Steps every action of every unpaused target. Actions started during the frame first
  // step in the next one; actions stopped during it are dropped at the end of it.
  void update(float dt);

 private:
  struct Element {
    Node* target;
    std::vector<Action*> actions;  // retained; null where removed during the frame
    bool paused = false;
    bool queued = false;  // listed in dirty_ for the next compact()
  };
  using Elements = std::list<Element>;

  Element* find(const Node* target) const;
  void dropAction(Element& e, size_t index);
  void removeByTag(int tag, Node* target, bool all);
  // Tidies only the elements that lost actions, so a whole tree of nodes leaving one by one
  // costs time in proportion to its size.
  void compact();

  Elements elements_;  // in the order targets got their first action; the stepping order
  std::unordered_map<const Node*, Elements::iterator> byTarget_;
  std::vector<Element*> dirty_;
  bool updating_ = false;
};

}  // namespace eng
