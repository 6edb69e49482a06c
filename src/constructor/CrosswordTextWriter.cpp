/*
 * Builds the whole level text in one string, top to bottom. Each direction gets one pass over the
 * answers that writes its clues and collects its answer list, so both carry the same numbers in
 * the same order; the lists are held back until both clue sections are out.
 */
#include "constructor/CrosswordTextWriter.h"

namespace cw {
namespace {

std::string Lower(const std::string& answer) {
  std::string out = answer;
  // Only A to Z change; other bytes pass through, whatever the locale.
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Clues are one line each; a stray line break would shift every section after it.
std::string OneLine(const std::string& text) {
  std::string out = text;
  // Each character is replaced singly, so "\r\n" becomes two spaces.
  for (char& c : out)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return out;
}

}  // namespace

std::string CrosswordTextWriter::Write(const Crossword& crossword, const std::string& note, const std::string& category) {
  std::string text;
  for (const auto& row : crossword.GridRows()) text += row + "\n";
  text += "\n";
  text += OneLine(note) + "\n";
  if (!category.empty()) text += "Category: " + OneLine(category) + "\n";
  text += "\n";
  std::string answers[2];
  const char* headings[2] = {"Across", "Down"};
  for (int d = 0; d < 2; ++d) {
    const auto direction = d == 0 ? WordDirection::Across : WordDirection::Down;
    text += std::string(headings[d]) + "\n";
    std::string& list = answers[d];
    // Grows to the form "Across: 1. cat, 4. dog".
    list = std::string(headings[d]) + ": ";
    bool first = true;
    for (const auto& a : crossword.answers) {
      if (a.direction != direction) continue;
      text += std::to_string(a.number) + ". " + OneLine(a.clue) + "\n";
      if (!first) list += ", ";
      list += std::to_string(a.number) + ". " + Lower(a.answer);
      first = false;
    }
    text += "\n";
  }
  text += "Answers\n\n";
  text += answers[0] + "\n\n";
  text += answers[1] + "\n";
  return text;
}

}  // namespace cw
