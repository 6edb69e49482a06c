/*
 * Derives a crossword's letter grid from its placed answers and measures it: the fill figures
 * count cells of that rebuilt grid, while the themed share counts answers.
 */
#include "constructor/Crossword.h"

#include <algorithm>

namespace cw {

// Answers are laid over a grid of '#', so a cell where two cross is written twice but FilledCells
// counts it once. Each answer must lie inside width by height, since its coordinates index the
// rows directly.
std::vector<std::string> Crossword::GridRows() const {
  std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '#'));
  for (const auto& a : answers)
    for (std::size_t i = 0; i < a.answer.size(); ++i) {
      const int x = a.x + (a.direction == WordDirection::Across ? static_cast<int>(i) : 0);
      const int y = a.y + (a.direction == WordDirection::Down ? static_cast<int>(i) : 0);
      rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = static_cast<char>(a.answer[i] - 'A' + 'a');
    }
  return rows;
}

int Crossword::FilledCells() const {
  int filled = 0;
  for (const auto& row : GridRows()) filled += static_cast<int>(std::count_if(row.begin(), row.end(), [](char c) { return c != '#'; }));
  return filled;
}

double Crossword::FillRatio() const {
  return width * height == 0 ? 0.0 : static_cast<double>(FilledCells()) / static_cast<double>(width * height);
}

double Crossword::ThemedShare() const {
  if (answers.empty()) return 0.0;
  const auto themed = std::count_if(answers.begin(), answers.end(), [](const PlacedAnswer& a) { return a.themed; });
  return static_cast<double>(themed) / static_cast<double>(answers.size());
}

}  // namespace cw
