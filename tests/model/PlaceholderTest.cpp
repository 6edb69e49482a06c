/*
 * Checks that a copied Word keeps its text but starts without cells.
 */
#include <gtest/gtest.h>
#include "model/Word.h"
TEST(WordTest, CopyKeepsFieldsNotCells) {
  cw::Word w;
  w.word = "CAT";
  w.tiles.push_back({0, 0});
  cw::Word copy(w);
  EXPECT_EQ(copy.word, "CAT");
  EXPECT_TRUE(copy.tiles.empty());
}
