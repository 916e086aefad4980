// How firmly an object hangs: the fewest balls whose removal cuts every chain of touching
// balls from it to row 0 (the row board) or to a firm ball. It is the largest number of
// chains that share no ball, found one chain at a time through the balls (each split into
// a way in and a way out that one chain may use).
#include <algorithm>

#include "game/board/GameRuler.h"
#include "sim/GridModel.h"

namespace sim {
namespace {

struct Flow {
  struct Edge {
    int to, cap, back;
  };
  std::vector<std::vector<Edge>> out;
  explicit Flow(int nodes) : out(static_cast<size_t>(nodes)) {}
  void add(int a, int b, int cap) {
    out[size_t(a)].push_back({b, cap, static_cast<int>(out[size_t(b)].size())});
    out[size_t(b)].push_back({a, 0, static_cast<int>(out[size_t(a)].size()) - 1});
  }
  // Chains from `s` to `t`, at most `cap` of them.
  int run(int s, int t, int cap) {
    int flow = 0;
    std::vector<std::pair<int, int>> prev(out.size());
    std::vector<int> queue;
    while (flow < cap) {
      std::fill(prev.begin(), prev.end(), std::make_pair(-1, -1));
      prev[size_t(s)] = {s, -1};
      queue.assign(1, s);
      for (size_t q = 0; q < queue.size() && prev[size_t(t)].first < 0; ++q) {
        const int a = queue[q];
        for (size_t e = 0; e < out[size_t(a)].size(); ++e) {
          const Edge& edge = out[size_t(a)][e];
          if (edge.cap <= 0 || prev[size_t(edge.to)].first >= 0) continue;
          prev[size_t(edge.to)] = {a, static_cast<int>(e)};
          queue.push_back(edge.to);
        }
      }
      if (prev[size_t(t)].first < 0) break;
      for (int v = t; v != s; v = prev[size_t(v)].first) {
        Edge& edge = out[size_t(prev[size_t(v)].first)][size_t(prev[size_t(v)].second)];
        edge.cap -= 1;
        out[size_t(v)][size_t(edge.back)].cap += 1;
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
