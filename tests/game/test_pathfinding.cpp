// The search grid, its heap and heuristics, clearance and the A* search, in grid coordinates.
#include <gtest/gtest.h>

#include <random>

#include "battle/rules/pathfinding/cost_table_search.hpp"
#include "battle/rules/pathfinding/heuristics.hpp"
#include "battle/rules/pathfinding/node_heap.hpp"
#include "battle/rules/pathfinding/pathfinder.hpp"

namespace vostrel::pathfinding {
namespace {

using Map = std::vector<std::vector<int>>;

// The heap holds pointers, so the vector must keep its size while they are in it; growing it would
// move the nodes.
TEST(NodeHeap, PopsInOrderOfFWithDuplicates) {
  std::vector<Node> nodes(40);
  std::mt19937 rng(7);
  NodeHeap heap;
  for (auto& n : nodes) {
    // 40 nodes share the 13 values 0 to 12, so equal f values are certain to occur.
    n.f = static_cast<double>(rng() % 13);
    heap.push(&n);
  }
  heap.push(&nodes[3]);  // a node may stand twice
  EXPECT_EQ(heap.size(), 41u);
  // Below the smallest possible f, so the first pop passes the comparison.
  double last = -1;
  while (!heap.empty()) {
    const Node* n = heap.pop();
    // Not strictly greater, because ties and the node pushed twice come out with equal f.
    EXPECT_GE(n->f, last);
    last = n->f;
  }
}

TEST(Heuristics, ByNameAndUnknownNames) {
  Node a, b;
  // The nodes lie 3 apart in x and 4 in y: Manhattan adds them to 7, Euclid gives 5, the diagonal
  // one takes the larger, 4. The last walks 3 diagonal steps of the square root of 2 and 1
  // straight step.
  a.x = 1, a.y = 1, b.x = 4, b.y = 5;
  EXPECT_EQ(manhattanHeuristic(a, b), 7);
  EXPECT_EQ(euclidianHeuristic(a, b), 5);
  EXPECT_EQ(diagonalHeuristic(a, b), 4);
  EXPECT_NEAR(cardIntCardHeuristic(a, b), 3 * std::sqrt(2.0) + 1, 1e-9);
  ASSERT_TRUE(heuristicByName("MANHATTAN"));
  EXPECT_EQ((*heuristicByName("MANHATTAN"))(a, b), 7);
  // Names are matched with their case, and an unknown one gives an empty result; the finder's own
  // setter below throws instead.
  EXPECT_FALSE(heuristicByName("manhattan"));

  SearchGrid grid(Map{{0}});
  Pathfinder finder(grid, "ASTAR", 0);
  EXPECT_THROW(finder.setHeuristic("NOPE"), PathError);
  EXPECT_THROW(finder.setMode("SIDEWAYS"), PathError);
  EXPECT_THROW(finder.setFinder("FLOOD"), PathError);
  EXPECT_THROW(finder.setCostEval(CostEval{}), PathError);
  // The refused setters above must leave the finder as it was built, in DIAGONAL mode with ASTAR.
  EXPECT_EQ(finder.getMode(), "DIAGONAL");
  EXPECT_EQ(finder.getFinder(), "ASTAR");
  finder.setFinder(std::nullopt);
  EXPECT_EQ(finder.getFinder(), "ASTAR");
  // Without a walkable value there is nothing to measure clearance against, so annotating throws.
  finder.setWalkable(std::nullopt);
  EXPECT_THROW(finder.annotateGrid(), PathError);
}

TEST(Clearance, LargestWalkableSquareFromEachNode) {
  // Rows of the walk map; 1 is blocked.
  SearchGrid grid(Map{{0, 0, 0, 1},
                      {0, 0, 0, 0},
                      {0, 0, 1, 0}});
  Pathfinder finder(grid, "ASTAR", 0);
  finder.annotateGrid();
  // The square grows right and down from its node. At (1,1) a 2 by 2 square is free, but 3 by 3
  // would take in the blocked (3,3), so it gets 2. Blocked nodes get 0, and the map's edge limits
  // a square too: the bottom row has no more than 1.
  const std::vector<std::vector<int>> expected{{2, 2, 1, 0},
                                               {2, 1, 1, 1},
                                               {1, 1, 0, 1}};
  // Grid coordinates start at 1 and the vectors at 0, hence the - 1 on both indices.
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 4; ++x)
      EXPECT_EQ(grid.getNodeAt(x, y)->clearance, expected[y - 1][x - 1]) << x << "," << y;
  finder.clearAnnotations();
  EXPECT_EQ(grid.getNodeAt(1, 1)->clearance, 0);
}

TEST(Astar, ShortestPathAroundAWallStartFirst) {
  SearchGrid grid(Map{{0, 0, 0, 0, 0},
                      {0, 1, 1, 1, 0},
                      {0, 0, 0, 1, 0}});
  Pathfinder finder(grid, "ASTAR", 0);
  finder.setMode("ORTHOGONAL");
  finder.annotateGrid();
  // Start and goal are two columns apart with the wall's foot at (4,3) between them. The way round
  // runs over (1,3), (1,1) and (5,1).
  const auto path = finder.getPath(3, 3, 5, 3);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->front(), (NodePos{3, 3}));
  EXPECT_EQ(path->back(), (NodePos{5, 3}));
  EXPECT_EQ(path->size(), 11u);  // left, up, across the top, down
  // The distances in x and y must add up to 1, which a diagonal step, with 2, would break.
  for (std::size_t k = 1; k < path->size(); ++k)
    EXPECT_EQ(std::abs((*path)[k].x - (*path)[k - 1].x) + std::abs((*path)[k].y - (*path)[k - 1].y), 1);
}

TEST(Astar, DiagonalModeCutsCornersButNotBetweenTwoBlockedSides) {
  SearchGrid grid(Map{{0, 1},
                      {1, 0}});
  Pathfinder finder(grid, "ASTAR", 0);
  finder.annotateGrid();
  // The one possible step runs between the blocked (2,1) and (1,2). It is refused until tunnelling
  // is switched on, and then becomes the whole path.
  EXPECT_FALSE(finder.getPath(1, 1, 2, 2));
  finder.setTunnelling(true);
  const auto path = finder.getPath(1, 1, 2, 2);
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, (Path{{1, 1}, {2, 2}}));

  SearchGrid open(Map{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  Pathfinder diagonal(open, "ASTAR", 0);
  diagonal.setHeuristic("DIAGONAL");
  diagonal.annotateGrid();
  const auto straight = diagonal.getPath(1, 1, 3, 3);
  ASSERT_TRUE(straight);
  EXPECT_EQ(*straight, (Path{{1, 1}, {2, 2}, {3, 3}}));
}

TEST(Astar, CostHookDecidesAndUnreachableGivesNothing) {
  SearchGrid grid(Map{{0, 0, 0},
                      {0, 0, 0},
                      {0, 1, 0}});
  Pathfinder finder(grid, "ASTAR", 0);
  finder.setMode("ORTHOGONAL");
  finder.annotateGrid();
  // The middle node is expensive: the path goes round it.
  finder.setCostEval([](const Node& node, Node& next, const Pathfinder&, int) {
    const double step = (next.x == 2 && next.y == 2) ? 10 : 1;
    // Strictly less, so on equal cost the parent found first stays.
    if (node.g + step < next.g) {
      next.g = node.g + step;
      next.parent = &node;
    }
  });
  const auto path = finder.getPath(1, 2, 3, 2);
  ASSERT_TRUE(path);
  // Through the middle costs 10 + 1 = 11. Over the top row takes 4 steps of 1, hence 5 nodes; the
  // blocked (2,3) closes the way below.
  EXPECT_EQ(path->size(), 5u);
  EXPECT_TRUE(std::find(path->begin(), path->end(), NodePos{2, 2}) == path->end());
  const auto self = finder.getPath(1, 1, 1, 1);
  ASSERT_TRUE(self);
  EXPECT_EQ(*self, (Path{{1, 1}}));

  SearchGrid split(Map{{0, 1, 0}});
  Pathfinder cut(split, "ASTAR", 0);
  cut.annotateGrid();
  // The goal itself is walkable, so the failure is an empty result and not the exception a refused
  // goal raises.
  EXPECT_FALSE(cut.getPath(1, 1, 3, 1));
}

TEST(Astar, InvalidStartAndRefusedGoalAreErrors) {
  SearchGrid grid(Map{{0, 0, 1}});
  Pathfinder finder(grid, "ASTAR", 0);
  finder.annotateGrid();
  try {
    finder.getPath(-1, -1, 1, 1);
    FAIL();
  } catch (const PathError& e) {
    EXPECT_STREQ(e.what(), "Invalid location [-1, -1]");
  }
  try {
    finder.getPath(1, 1, 3, 1);
    FAIL();
  } catch (const InvalidGoalError& e) {
    EXPECT_STREQ(e.what(), "Invalid or unreachable location [1, 3]");  // row, column
  }
  // A clearance of 3 asks the goal for 2.
  SearchGrid wide(Map{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  Pathfinder big(wide, "ASTAR", 0);
  big.annotateGrid();
  // On this open 3 by 3 map (2,2) has clearance 2, just enough, while (3,3) in the corner has 1
  // and is refused.
  EXPECT_NO_THROW(big.getPath(1, 1, 2, 2, 3));
  EXPECT_THROW(big.getPath(1, 1, 3, 3, 3), InvalidGoalError);
}

TEST(TurningPoints, KeepsStartGoalAndDirectionChanges) {
  // (2,1) and (3,2) lie in the middle of straight runs and go. (3,1) stays as the turn from right
  // to down, (3,3) as the turn from down to diagonal.
  EXPECT_EQ(turningPoints(Path{{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {4, 4}}),
            (Path{{1, 1}, {3, 1}, {3, 3}, {4, 4}}));
  // Start and goal are the same node here, and it must not be listed twice.
  EXPECT_EQ(turningPoints(Path{{1, 1}}), (Path{{1, 1}}));
  EXPECT_EQ(turningPoints(Path{{1, 1}, {2, 2}, {3, 3}}), (Path{{1, 1}, {3, 3}}));
}

// The flat search must return what the general one returns with a cost hook reading the same
// table: the same path, not just an equally cheap one, since its ties and the heap's handling of
// re-pushed nodes decide what the board reports. Random walk maps and costs (0 included), both
// modes, every clearance.
TEST(CostTableSearch, ReturnsTheGeneralSearchsPaths) {
  // A fixed seed gives the same maps on each run, so a failing round can be repeated.
  std::mt19937 rng(11);
  // Gives 0 to n - 1, so n must be above 0.
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  int compared = 0;
  for (int round = 0; round < 80; ++round) {
    const int width = 1 + pick(9), height = 1 + pick(6);
    Map map(static_cast<std::size_t>(height), std::vector<int>(static_cast<std::size_t>(width)));
    std::vector<int> costs;
    for (auto& row : map)
      for (int& value : row) {
        value = pick(4) == 0 ? 1 : 0;
        // Pushed row by row along with the map, so that a node's index in the grid finds its cost.
        costs.push_back(pick(7));
      }
    const int clearance = pick(4);
    SearchGrid grid(map);
    Pathfinder general(grid, "ASTAR", 0);
    general.annotateGrid();
    general.setCostEval([&](const Node& node, Node& next, const Pathfinder&, int) {
      // The cost is that of the node stepped onto, whatever the direction; a diagonal step costs
      // no extra.
      const double g = node.g + costs[grid.indexOf(next)];
      if (g < next.g) {
        next.g = g;
        next.parent = &node;
      }
    });
    CostTableSearch flat(grid, costs, 0, clearance);
    for (int pair = 0; pair < 40; ++pair) {
      const int sx = 1 + pick(width), sy = 1 + pick(height);
      const int gx = 1 + pick(width), gy = 1 + pick(height);
      // The general search throws on a goal it refuses, so such pairs are left out before either
      // search runs.
      if (!general.acceptsGoal(gx, gy, clearance)) continue;
      for (const bool diagonal : {false, true}) {
        general.setMode(diagonal ? "DIAGONAL" : "ORTHOGONAL");
        const auto expected = general.getPath(sx, sy, gx, gy, clearance);
        const int goal = flat.indexOf(gx, gy);
        ASSERT_EQ(flat.search(flat.indexOf(sx, sy), goal, diagonal), expected.has_value());
        if (!expected) continue;
        Path path;
        // parentOf gives a negative index past the start. The walk goes from goal to start, and
        // inserting at the front turns it round to match getPath.
        for (int n = goal; n >= 0; n = flat.parentOf(n))
          path.insert(path.begin(), {flat.xOf(n), flat.yOf(n)});
        ASSERT_EQ(path, *expected) << "round " << round << " from " << sx << "," << sy << " to "
                                   << gx << "," << gy << (diagonal ? " diagonal" : "");
        ++compared;
      }
    }
  }
  // Up to 80 * 40 * 2 = 6400 searches are possible. The floor keeps the test from passing with
  // hardly anything compared, should most pairs be skipped.
  EXPECT_GT(compared, 2000);
}

}  // namespace
}  // namespace vostrel::pathfinding
