/*
 * Checks that a pool of component-carrying nodes lends out and takes back the same objects instead
 * of making new ones. A factory lambda adds the component to a new node, parked nodes sit switched
 * off under holder, and GetObject moves one under the parent it is given and switches it on.
 * InsertObject reverses that and returns whether it took the object, so the tests follow parent,
 * active state and FreeCount through a round trip.
 */
#include <gtest/gtest.h>

#include "engine/SceneTestSupport.h"
#include "engine/scene/ObjectPool.h"

namespace cw {
namespace {

class FlyingLetter : public Component {
 public:
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

class ObjectPoolTest : public test::SceneFixture {
 protected:
  ObjectPoolTest() : holder(scene.Root().CreateChild("Pool")), board(scene.Root().CreateChild("Board")) {}

  Node& holder;
  Node& board;
};

TEST_F(ObjectPoolTest, PrewarmsHandsOutAndTakesBack) {
  ObjectPool<FlyingLetter> pool(
      holder, "Letter", [](Node& node) { node.AddComponent<FlyingLetter>(); }, 3);
  EXPECT_EQ(pool.FreeCount(), 3u);
  EXPECT_EQ(holder.ChildCount(), 3u);
  EXPECT_FALSE(holder.Child(0).ActiveSelf()) << "parked nodes are off";
  EXPECT_EQ(holder.Child(0).GetComponent<FlyingLetter>()->enables, 0);

  FlyingLetter* letter = pool.GetObject(board);
  ASSERT_NE(letter, nullptr);
  EXPECT_EQ(letter->GetNode().Parent(), &board);
  EXPECT_TRUE(letter->GetNode().ActiveInHierarchy());
  EXPECT_EQ(letter->enables, 1);
  EXPECT_EQ(pool.FreeCount(), 2u);

  EXPECT_TRUE(pool.InsertObject(*letter));
  EXPECT_EQ(letter->GetNode().Parent(), &holder);
  EXPECT_FALSE(letter->GetNode().ActiveSelf());
  EXPECT_FALSE(pool.InsertObject(*letter)) << "already parked";
  EXPECT_EQ(pool.FreeCount(), 3u);

  // The same node comes out again, fresh for its next use.
  EXPECT_EQ(pool.GetObject(board), letter);
  EXPECT_EQ(letter->enables, 2);
}

TEST_F(ObjectPoolTest, GrowsWhenEmptyUnlessToldNotTo) {
  ObjectPool<FlyingLetter> pool(
      holder, "Letter", [](Node& node) { node.AddComponent<FlyingLetter>(); }, 1);
  EXPECT_NE(pool.GetObject(board), nullptr);
  EXPECT_NE(pool.GetObject(board), nullptr);
  EXPECT_EQ(pool.CreatedCount(), 2u);
  EXPECT_EQ(board.ChildCount(), 2u);

  // The final false forbids growth: the one prewarmed letter goes out, and the next request gets
  // null rather than a second node.
  ObjectPool<FlyingLetter> fixed(
      holder, "Fixed", [](Node& node) { node.AddComponent<FlyingLetter>(); }, 1, false);
  EXPECT_NE(fixed.GetObject(board), nullptr);
  EXPECT_EQ(fixed.GetObject(board), nullptr);

  Node& stranger = board.CreateChild("Stranger");
  EXPECT_FALSE(pool.InsertObject(stranger.AddComponent<FlyingLetter>())) << "not made by this pool";
  EXPECT_EQ(stranger.Parent(), &board);
}

}  // namespace
}  // namespace cw
