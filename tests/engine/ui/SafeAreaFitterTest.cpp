/*
 * Checks that a fitted node fills the canvas less the insets, and is fitted again when insets or
 * canvas size change.
 */
#include <gtest/gtest.h>

#include "engine/SceneTestSupport.h"
#include "engine/ui/SafeAreaFitter.h"

namespace cw {
namespace {

class SafeAreaFitterTest : public test::SceneFixture {};

TEST_F(SafeAreaFitterTest, FitsItsNodeToTheSafeRectAndFollowsChanges) {
  Node& content = scene.Root().CreateChild("Content");
  content.AddComponent<SafeAreaFitter>();
  Node& header = scene.Root().CreateChild("Header");
  header.AddComponent<SafeAreaFitter>(SafeEdges{false, true, false, false});

  scene.UpdateLayout();
  EXPECT_EQ(content.WorldRect(), (RectF{0, 0, 540, 960}));

  scene.GetSafeArea().SetInsets({10, 44, 10, 34});
  EXPECT_TRUE(scene.IsDirty());
  scene.UpdateLayout();
  // The insets come off both sides: 540 - 20 = 520 and 960 - 78 = 882.
  EXPECT_EQ(content.WorldRect(), (RectF{10, 44, 520, 882}));
  EXPECT_EQ(header.WorldRect(), (RectF{0, 44, 540, 916})) << "only the top edge keeps clear";

  // The insets stay as set, so the new size gives 580 x 922.
  scene.SetCanvasSize({600, 1000});
  scene.UpdateLayout();
  EXPECT_EQ(content.WorldRect(), (RectF{10, 44, 580, 922}));
}

}  // namespace
}  // namespace cw
