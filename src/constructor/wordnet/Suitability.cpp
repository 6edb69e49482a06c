#include "constructor/wordnet/Suitability.h"

#include <fstream>
#include <stdexcept>


namespace cw {

bool SuitabilityList::Unsuitable(std::string_view answer) const {
  std::string upper(answer);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return answers.count(upper) > 0;
}

bool SuitabilityList::UnfitGloss(std::string_view text) const {
  std::string word;
  auto check = [&] { return !word.empty() && glossWords.count(word) > 0; };
  for (char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      word += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      continue;
    }
    if (check()) return true;
    word.clear();
  }
  return check();
}

SuitabilityList SuitabilityList::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the suitability list " + path.string());
  SuitabilityList list;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.pop_back();
    if (line.empty()) continue;
    const auto space = line.find(' ');
    const std::string kind = line.substr(0, space);
    std::string word = space == std::string::npos ? std::string() : line.substr(space + 1);
    bool letters = !word.empty();
    for (char& c : word) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      letters = letters && c >= 'a' && c <= 'z';
    }
    if (!letters || (kind != "answer" && kind != "gloss"))
      throw std::runtime_error(path.string() + ":" + std::to_string(lineNumber) +
                               ": expected 'answer WORD' or 'gloss WORD' (letters only)");
    if (kind == "gloss") {
      list.glossWords.insert(word);
    } else {
      for (char& c : word) c = static_cast<char>(c - 'a' + 'A');
      list.answers.insert(word);
    }
  }
  return list;
}

}  // namespace cw
