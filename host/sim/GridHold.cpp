// How firmly an object hangs: the fewest balls whose removal cuts every chain of touching
// balls from it to row 0 (the row board) or to a firm ball. It is the largest number of
// chains that share no ball, found one chain at a time through the balls (each split into
// a way in and a way out that one chain may use).
#include <algorithm>

#include "game/board/GameRuler.h"
#include "sim/GridModel.h"

namespace sim {
namespace {

// Edges kept in one list, each node's linked through `next`; an edge and its way back sit
// side by side (e and e ^ 1).
struct Flow {
  struct Edge {
    int to, cap, next;
  };
  std::vector<int> head;
  std::vector<Edge> edges;
  explicit Flow(int nodes) : head(static_cast<size_t>(nodes), -1) {
    edges.reserve(8 * head.size());
  }
  void add(int a, int b, int cap) {
    edges.push_back({b, cap, head[size_t(a)]});
    head[size_t(a)] = static_cast<int>(edges.size()) - 1;
    edges.push_back({a, 0, head[size_t(b)]});
    head[size_t(b)] = static_cast<int>(edges.size()) - 1;
  }
  // Chains from `s` to `t`, at most `cap` of them.
  int run(int s, int t, int cap) {
    int flow = 0;
    std::vector<int> via(head.size());  // the edge a node was reached by, -1 for none
    std::vector<int> queue;
    queue.reserve(head.size());
    while (flow < cap) {
      std::fill(via.begin(), via.end(), -1);
      via[size_t(s)] = -2;
      queue.assign(1, s);
      for (size_t q = 0; q < queue.size() && via[size_t(t)] == -1; ++q) {
        for (int e = head[size_t(queue[q])]; e >= 0; e = edges[size_t(e)].next) {
          const Edge& edge = edges[size_t(e)];
          if (edge.cap <= 0 || via[size_t(edge.to)] != -1) continue;
          via[size_t(edge.to)] = e;
          queue.push_back(edge.to);
        }
      }
      if (via[size_t(t)] == -1) break;
      for (int v = t; v != s;) {
        const int e = via[size_t(v)];
        edges[size_t(e)].cap -= 1;
        edges[size_t(e ^ 1)].cap += 1;
        v = edges[size_t(e ^ 1)].to;
      }
      ++flow;
    }
    return flow;
  }
};

}  // namespace

int GridModel::holdOf(int id, int cap) const {
  if (id < 0 || id >= static_cast<int>(objects_.size()) || objects_[size_t(id)].gone) return 0;
  const bool topHolds = shape_ == Shape::Rows;
  const auto anchor = [&](int c, int r) {
    const ModelBall& b = at(c, r);
    return b.present && ((topHolds && r == 0) || game::GameRuler::isFirmBallType(b.kind));
  };
  // Every ball other than the object's own gets a number.
  std::vector<int> number(cells_.size(), -1);
  std::vector<Cell> balls;
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < width(r); ++c) {
      const ModelBall& b = at(c, r);
      if (!b.present) continue;
      if (b.object == id) {
        if (anchor(c, r)) return cap;  // it holds on by itself
        continue;
      }
      number[index(c, r)] = static_cast<int>(balls.size());
      balls.push_back({c, r});
    }
  }
  const int count = static_cast<int>(balls.size());
  const int source = 2 * count, sink = source + 1;
  const int wide = cap + 1;
  Flow flow(sink + 1);
  for (int i = 0; i < count; ++i) {
    const Cell& b = balls[size_t(i)];
    flow.add(2 * i, 2 * i + 1, 1);  // one chain through each ball
    if (anchor(b.col, b.row)) flow.add(source, 2 * i, wide);
    Cell around[6];
    const int k = neighbours(b.col, b.row, around);
    bool touchesObject = false;
    for (int j = 0; j < k; ++j) {
      const ModelBall& n = at(around[j].col, around[j].row);
      if (!n.present) continue;
      if (n.object == id) {
        touchesObject = true;
        continue;
      }
      flow.add(2 * i + 1, 2 * number[index(around[j].col, around[j].row)], wide);
    }
    if (touchesObject) flow.add(2 * i + 1, sink, wide);
  }
  return flow.run(source, sink, cap);
}

}  // namespace sim
