// Placing, moving and removing units, power-ups and effects; the nearest open spot.
#include <gtest/gtest.h>

#include <platform/log.hpp>

#include "board_fixture.hpp"

namespace vostrel::testing {
namespace {

// Five rows of nine dots, the width coming first in the name. Each World built from it has x
// running from 1 to 9 and y from 1 to 5.
const std::vector<std::string> kEmpty9x5(5, ".........");

// Collects the log lines of one test.
class LogCapture {
 public:
  // The sink captures this object, so it must stay at one address while installed. The sink it
  // displaces is kept to be put back at the end of the test.
  LogCapture() {
    previous_ = platform::setLogSink([this](std::string_view tag, std::string_view message) {
      // Tag and message are joined by a single space, so the texts searched for below start like
      // "ERROR character", with tabs only where the message itself has them.
      lines.push_back(std::string(tag) + " " + std::string(message));
    });
  }
  // The destructor body runs before the members are destroyed, so no line can reach a vector that
  // is already gone.
  ~LogCapture() { platform::setLogSink(previous_); }
  // Matches a part of a line, so a test may leave out the ids and coordinates at the end. Lines
  // pile up over the whole test, which makes an absence check meaningful only before the call that
  // logs.
  bool has(std::string_view text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  platform::LogSink previous_;
};

// A piece that reports a fixed id and position. Nothing here updates at_, so a piece the board has
// accepted still reports the position it was built with.
struct Piece : BoardPiece {
  explicit Piece(int id, std::optional<Cell> at = std::nullopt) : id_(id), at_(at) {}
  int getId() const override { return id_; }
  std::optional<Cell> getPosition() const override { return at_; }
  int id_;
  std::optional<Cell> at_;
};

TEST(Board, NewBoardIsAllFree) {
  Board board(9, 5);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 5; ++y) {
      // The assertion ends the test on a null spot before the next lines dereference it.
      ASSERT_NE(board.spot(x, y), nullptr);
      EXPECT_TRUE(board.spot(x, y)->isFree());
      EXPECT_EQ(board.spot(x, y)->x, x);
      EXPECT_EQ(board.spot(x, y)->y, y);
    }
  // Coordinates start at 1, so column 0 has no spot and the lookup gives null.
  EXPECT_EQ(board.spot(0, 1), nullptr);
  EXPECT_TRUE(board.getCharacters().empty());
}

TEST(Board, AddingAPlacedUnitElsewhereIsRefused) {
  LogCapture log;
  World world(kEmpty9x5);
  TestUnit& unit = world.place(3, 2, {});
  // Adding a unit again on the spot it already holds succeeds and logs nothing; only another spot
  // is refused.
  EXPECT_TRUE(world.board().addCharacter(unit, 3, 2));
  EXPECT_FALSE(log.has("already positioned"));
  EXPECT_FALSE(world.board().addCharacter(unit, 3, 4));
  EXPECT_FALSE(world.board().addCharacter(unit, 5, 4));
  // The line names the spot the unit holds, (3, 2), not the refused target.
  EXPECT_TRUE(log.has("ERROR character already positioned\tid\t1\tx\t3\ty\t2"));
  EXPECT_EQ(world.board().getCharacterAtPosition(3, 2), &unit);
  EXPECT_TRUE(world.board().spot(3, 4)->isFree());
}

TEST(Board, PositionsOffTheBoardAreRefused) {
  LogCapture log;
  World world(kEmpty9x5);
  TestUnit unit(world, 7, {});
  // Columns 0 and 10 lie one step outside each edge of a board nine wide.
  EXPECT_FALSE(world.board().addCharacter(unit, 0, 1));
  EXPECT_FALSE(world.board().addCharacter(unit, 10, 1));
  EXPECT_TRUE(log.has("ERROR addCharacter target position is not valid\tid\t7\tx\t10\ty\t1"));
  EXPECT_FALSE(world.board().positionOf(unit));
}

TEST(Board, SideRecordsAndRemoval) {
  World world(kEmpty9x5);
  TestUnit& unit = world.place(2, 2, {});
  EXPECT_TRUE(world.board().addCharacterToSide(unit));
  EXPECT_TRUE(world.board().isCharacterOnSide(unit));
  // Going to the side frees the spot, yet the unit stays on the board's list and can be found by
  // its id.
  EXPECT_TRUE(world.board().spot(2, 2)->isFree());
  EXPECT_EQ(world.board().getCharacters(), (std::vector<Mover*>{&unit}));  // the side counts
  EXPECT_EQ(world.board().getCharacterById(1), &unit);
  // A unit on the side has no coordinates: its position is 0, 0 with the last field true. A second
  // removal finds nothing and gives an empty result.
  EXPECT_EQ(world.board().removeCharacter(unit), (BoardPosition{0, 0, true}));
  EXPECT_EQ(world.board().removeCharacter(unit), std::nullopt);

  world.board().addCharacterToSide(unit);
  // A unit on the side may be added to a spot, unlike one that already holds a spot, and this ends
  // its side record.
  EXPECT_TRUE(world.board().addCharacter(unit, 4, 4));
  EXPECT_FALSE(world.board().isCharacterOnSide(unit));
  EXPECT_EQ(world.board().removeCharacter(unit), (BoardPosition{4, 4, false}));
  EXPECT_TRUE(world.board().spot(4, 4)->isFree());
}

TEST(Board, MovesKeepBothUnitsOnAClash) {
  LogCapture log;
  World world(kEmpty9x5);
  TestUnit& a = world.place(1, 1, {});
  TestUnit& b = world.place(2, 1, {});
  EXPECT_EQ(world.board().moveCharacter(a, 2, 1), std::nullopt);
  EXPECT_TRUE(log.has("WARN moveCharacter target position is not valid"));
  EXPECT_EQ(world.board().getCharacterAtPosition(1, 1), &a);
  EXPECT_EQ(world.board().getCharacterAtPosition(2, 1), &b);
  // A successful move returns the position the unit left, here (1, 1), not the one it reached.
  EXPECT_EQ(world.board().moveCharacter(a, 5, 5), (BoardPosition{1, 1, false}));
  EXPECT_TRUE(world.board().spot(1, 1)->isFree());
  EXPECT_EQ(world.board().spot(5, 5)->character, &a);

  world.board().addCharacterToSide(b);
  // A move may also start from the side, and the position it returns is then the side's.
  EXPECT_EQ(world.board().moveCharacter(b, 3, 3), (BoardPosition{0, 0, true}));
  EXPECT_EQ(world.board().getCharacterAtPosition(3, 3), &b);

  TestUnit stranger(world, 50, {});
  // This unit was never added, so the move has no start. That is logged as an error, while a taken
  // target above is only a warning.
  EXPECT_EQ(world.board().moveCharacter(stranger, 4, 4), std::nullopt);
  EXPECT_TRUE(log.has("ERROR moveCharacter starting position is not valid"));
}

TEST(NearestOpenPosition, ScansSquaresColumnByColumn) {
  World world(kEmpty9x5);
  // The units are held by pointer so that their addresses survive the vector's growth, since the
  // board refers to them.
  std::vector<std::unique_ptr<TestUnit>> fill;
  auto fillAllBut = [&](std::vector<Cell> keep) {
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 5; ++y)
        if (std::find(keep.begin(), keep.end(), Cell{x, y}) == keep.end() &&
            world.board().spot(x, y)->isFree()) {
          // The ids run from 111 for (1, 1) to 195 for (9, 5), clear of the ids 1 and 2 used
          // further down.
          fill.push_back(std::make_unique<TestUnit>(world, 100 + x * 10 + y, UnitTraits{}));
          world.board().addCharacter(*fill.back(), x, y);
        }
  };
  fillAllBut({{4, 2}, {5, 3}});
  EXPECT_EQ(world.board().getNearestOpenPosition(5, 3), (Cell{4, 2}));  // not the centre first
  // The condition refuses column 4, which leaves the centre as the only open spot.
  EXPECT_EQ(world.board().getNearestOpenPosition(
                5, 3, [](int x, int) { return x != 4; }),
            (Cell{5, 3}));
  TestUnit a(world, 1, {}), b(world, 2, {});
  world.board().addCharacter(a, 4, 2);
  world.board().addCharacter(b, 5, 3);
  EXPECT_EQ(world.board().getNearestOpenPosition(5, 3), std::nullopt);

  world.board().removeCharacter(a);  // (4, 2) is 7 columns from (11, 2)
  // From column 10 the open spot is 6 columns away and is found; from column 11 it is 7 away and
  // is not.
  EXPECT_EQ(world.board().getNearestOpenPosition(10, 2), (Cell{4, 2}));
  EXPECT_EQ(world.board().getNearestOpenPosition(11, 2), std::nullopt);
}

TEST(PowerUpsAndEffects, LayersOfTheirOwn) {
  LogCapture log;
  World world(kEmpty9x5);
  world.place(1, 1, {});
  Piece gem(5), placed(6, Cell{2, 2}), smoke(8), fire(9);
  EXPECT_FALSE(world.board().addPowerUp(gem, 1, 1));  // a unit stands there
  EXPECT_TRUE(log.has("ERROR powerUp target position is not valid"));
  // The refusal rests on what the piece itself reports: it says (2, 2), though this board never
  // took it in.
  EXPECT_FALSE(world.board().addPowerUp(placed, 3, 3));
  EXPECT_TRUE(log.has("ERROR powerUp already positioned\tid\t6\tx\t2\ty\t2"));
  EXPECT_TRUE(world.board().addPowerUp(gem, 2, 1));
  EXPECT_EQ(world.board().getPowerUpAtPosition(2, 1), &gem);
  EXPECT_EQ(world.board().getPowerUpById(5), &gem);
  EXPECT_EQ(world.board().movePowerUp(gem, 1, 1), std::nullopt);  // onto a unit: no log line
  EXPECT_EQ(world.board().movePowerUp(gem, 3, 1), (BoardPosition{2, 1, false}));
  EXPECT_EQ(world.board().removePowerUp(gem), (BoardPosition{3, 1, false}));
  EXPECT_EQ(world.board().removePowerUp(gem), std::nullopt);
  EXPECT_TRUE(log.has("ERROR powerUp is not where it should be on the field"));

  EXPECT_TRUE(world.board().addEffect(smoke, 1, 1));  // effects ignore units
  EXPECT_TRUE(world.board().addEffect(fire, 1, 1));   // replaces smoke in the spot only
  EXPECT_EQ(world.board().spot(1, 1)->effect, &fire);
  EXPECT_EQ(world.board().getEffects().size(), 2u);
  // The spot now refers to fire, so smoke can no longer be removed through it, although the list
  // still counted both effects.
  EXPECT_EQ(world.board().removeEffect(smoke), std::nullopt);
  EXPECT_TRUE(log.has("ERROR effect is not where it should be on the field"));
  EXPECT_EQ(world.board().moveEffect(fire, 4, 4), (BoardPosition{1, 1, false}));
  EXPECT_EQ(world.board().getEffectAtPosition(4, 4), &fire);
  EXPECT_FALSE(world.board().addEffect(fire, 0, 0));
  EXPECT_TRUE(log.has("ERROR character target position is not valid"));
}

}  // namespace
}  // namespace vostrel::testing
