/*
 * Converts between the text of an .ipuz puzzle and a CrosswordGrid. On the way in, a Reader parses
 * the whole text as JSON in its constructor, then checks the fields one after another, so later
 * steps can index the document without testing its shape again; the first fault found throws and
 * no partial grid is returned. The puzzle grid tells squares from blocks and gives the shown
 * numbers, the solution grid gives the letters, and the two must agree square by square. On the
 * way out, the grid's slots decide both the numbers and the clue lists, and an ordered JSON object
 * keeps the fields in the order they are set.
 */
#include "model/formats/IpuzFile.h"

#include <charconv>
#include <optional>
#include <nlohmann/json.hpp>

#include "framework/text/Utf8.h"

namespace cw {

namespace {

using nlohmann::json;

// Coordinates count from 0 in the code and from 1 in messages: x = 4, y = 0 reads "row 1, column
// 5".
std::string Place(int x, int y) { return "row " + std::to_string(y + 1) + ", column " + std::to_string(x + 1); }

// Shared by the format test and the Reader, so both see the same first character. The byte order
// mark is dropped before the white space, because it can only be the very first thing in the text.
std::string_view TrimmedStart(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  return text;
}

// A whole number written as a JSON number or as text ("12"); none otherwise.
std::optional<int> WholeNumber(const json& value) {
  if (value.is_number_integer()) {
    const auto n = value.get<long long>();
    // The upper limit is tested on the long long, before the cast, so the result always fits an
    // int.
    if (n < 0 || n > 1000000) return std::nullopt;
    return static_cast<int>(n);
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    int n = 0;
    // from_chars stops at the first character that is not a digit, so the end pointer has to reach
    // the end of the text: "12" gives 12, while "12a" and "" give none. A value too large for an
    // int sets ec and gives none too.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec == std::errc() && end == text.data() + text.size() && n >= 0) return n;
  }
  return std::nullopt;
}

// One Reader serves one text: the constructor parses, Read() checks and converts. It keeps a
// reference to the source name, so that string must outlive it.
class Reader {
 public:
  Reader(std::string_view text, const std::string& source) : _source(source) {
    text = TrimmedStart(text);
    if (text.starts_with("ipuz(")) {
      text.remove_prefix(5);
      // The wrapper may end like a script statement. From "ipuz({...});" and a line break, the
      // loop takes the line break and the ";", then the ")" is checked and removed, leaving
      // "{...}" for the parser.
      while (!text.empty() && (std::isspace(static_cast<unsigned char>(text.back())) || text.back() == ';'))
        text.remove_suffix(1);
      if (!text.ends_with(")")) Fail("it opens with \"ipuz(\" but does not end with \")\"");
      text.remove_suffix(1);
    }
    try {
      _document = json::parse(text);
    } catch (const json::exception& e) {
      // Parser errors are turned into CrosswordFileError here, so a caller has a single exception
      // type to catch for a malformed text.
      Fail(std::string("not JSON: ") + e.what());
    }
  }

  CrosswordGrid Read() {
    if (!_document.is_object()) Fail("not an .ipuz file: the JSON is not an object");
    const json& version = Required("version");
    if (!version.is_string() || !version.get_ref<const std::string&>().starts_with("http://ipuz.org/v"))
      Fail("\"version\" is not an ipuz version (such as \"http://ipuz.org/v2\")");
    const json& kind = Required("kind");
    if (!kind.is_array() || kind.empty()) Fail("\"kind\" is not a list of puzzle kinds");
    bool crossword = false;
    for (const json& k : kind) {
      // Every entry is checked to be text, even after a crossword kind has been found; the message
      // below relies on that when it takes the first entry as a string.
      if (!k.is_string()) Fail("\"kind\" holds something other than text");
      // A prefix match, so a kind with a version suffix such as "#1" counts. One crossword entry
      // in the list is enough.
      crossword = crossword || k.get_ref<const std::string&>().starts_with("http://ipuz.org/crossword");
    }
    if (!crossword)
      Fail("it is a " + kind.front().get<std::string>() + " puzzle, not a crossword; only crosswords open here");

    const json& dimensions = Required("dimensions");
    if (!dimensions.is_object()) Fail("\"dimensions\" is not an object");
    // A missing, negative or non-whole size becomes 0 here and is refused by the range check
    // below, so one message covers all these cases.
    const int width = dimensions.contains("width") ? WholeNumber(dimensions["width"]).value_or(0) : 0;
    const int height = dimensions.contains("height") ? WholeNumber(dimensions["height"]).value_or(0) : 0;
    if (width <= 0 || height <= 0 || width > 255 || height > 255)
      Fail("\"dimensions\" needs a \"width\" and a \"height\" of 1 to 255");

    _block = "#";
    // Looked up with contains() first because [] on a document that is not const would insert a
    // null under a missing key.
    if (_document.contains("block")) {
      if (!_document["block"].is_string()) Fail("\"block\" is not text");
      _block = _document["block"].get<std::string>();
    }
    // A reference into _document, not a copy; it stays valid because nothing is added to the
    // document while the grids are read.
    const json& puzzle = Grid("puzzle", width, height);
    if (!_document.contains("solution"))
      Fail("it has no \"solution\": the game checks every letter, so it needs the answers");
    const json& solution = Grid("solution", width, height);

    CrosswordGrid grid;
    grid.width = width;
    grid.height = height;
    // Filled with 0 for the whole board before the loop, since PuzzleCell writes a square's number
    // in place and leaves it alone when the square has none.
    grid.numbers.assign(static_cast<std::size_t>(grid.width * grid.height), 0);
    bool circled = false;
    for (int y = 0; y < grid.height; ++y) {
      for (int x = 0; x < grid.width; ++x) {
        const json& shown = puzzle[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        // `circled` is only ever set, never cleared, so any number of circled squares leads to a
        // single warning after the loop.
        const bool square = PuzzleCell(shown, x, y, grid.numbers[static_cast<std::size_t>(x + y * grid.width)], circled);
        std::string letter = SolutionCell(solution[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], x, y);
        // Both grids must agree on what is a block. A mismatch either way is refused, because the
        // stored cell is only the letter, and an empty one would silently turn a square into a
        // block.
        if (!square && !letter.empty())
          Fail("the square at " + Place(x, y) + " is a block in \"puzzle\" but holds a letter in \"solution\"");
        if (square && letter.empty())
          Fail("the square at " + Place(x, y) + " has no letter in \"solution\"");
        grid.cells.push_back(std::move(letter));
      }
    }
    if (circled) grid.warnings.push_back("its circled squares are shown as plain squares: the board has no circles");

    const json& clues = Required("clues");
    if (!clues.is_object()) Fail("\"clues\" is not an object");
    for (const auto& [key, list] : clues.items()) {
      // Without a ":" find() gives npos and substr() keeps the whole key. "Across:Horizontal"
      // becomes "Across", so clues under several labels of one direction all end up in the same
      // list.
      const std::string direction = key.substr(0, key.find(':'));
      WordDirection d = WordDirection::Unknown;
      if (direction == "Across") d = WordDirection::Across;
      if (direction == "Down") d = WordDirection::Down;
      if (d == WordDirection::Unknown)
        Fail("it has " + direction + " clues; the board plays Across and Down only");
      if (!list.is_array()) Fail("the " + direction + " clues are not a list");
      for (const json& clue : list) grid.clues.push_back(Clue(clue, d, direction));
    }

    // The title lines are optional: a missing field, or one that is not text, reads as empty
    // instead of failing.
    auto text = [&](const char* key) {
      return _document.contains(key) && _document[key].is_string() ? _document[key].get<std::string>() : std::string();
    };
    grid.title = text("title");
    grid.author = text("author");
    grid.copyright = text("copyright");
    grid.notes = text("notes");
    return grid;
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const { throw CrosswordFileError(_source, reason); }

  // The check has to come first: in a const method [] on a missing key is undefined behaviour in
  // this JSON library, not an exception.
  const json& Required(const char* key) const {
    if (!_document.contains(key)) Fail("the required field \"" + std::string(key) + "\" is missing");
    return _document[key];
  }

  // Checks the number of rows and the length of each one, which is what lets Read() index [y][x]
  // directly.
  const json& Grid(const char* key, int width, int height) const {
    const json& rows = Required(key);
    if (!rows.is_array() || rows.size() != static_cast<std::size_t>(height))
      Fail("\"" + std::string(key) + "\" does not have the " + std::to_string(height) + " rows \"dimensions\" gives");
    for (std::size_t y = 0; y < rows.size(); ++y)
      if (!rows[y].is_array() || rows[y].size() != static_cast<std::size_t>(width))
        Fail("row " + std::to_string(y + 1) + " of \"" + key + "\" does not have the " + std::to_string(width) +
             " squares \"dimensions\" gives");
    return rows;
  }

  // Null, an omitted cell, is treated the same as a block. The block text is compared exactly, and
  // _block must be set before the first call.
  bool IsBlockValue(const json& value) const {
    return value.is_null() || (value.is_string() && value.get_ref<const std::string&>() == _block);
  }

  // True for a square (not a block or an omitted cell); reads its number and whether it is circled.
  bool PuzzleCell(const json& cell, int x, int y, int& number, bool& circled) const {
    const json* value = &cell;
    if (cell.is_object()) {
      if (cell.contains("style") && cell["style"].is_object()) {
        const json& style = cell["style"];
        if (style.contains("shapebg") && style["shapebg"] == "circle") circled = true;
      }
      // An object that carries only a style is still a square, without a number.
      if (!cell.contains("cell")) return true;
      value = &cell["cell"];
    }
    // Tested before the number, so a file whose block text is made of digits still gets its
    // blocks.
    if (IsBlockValue(*value)) return false;
    if (std::optional<int> n = WholeNumber(*value)) {
      number = *n;
      return true;
    }
    if (value->is_string()) return true;  // a label that is not a number, or the "empty" text
    // Fail never returns, which is why no return value follows it.
    Fail("the \"puzzle\" square at " + Place(x, y) + " is neither a number, text, a block nor null");
  }

  // The upper-case letter, or "" for a block.
  std::string SolutionCell(const json& cell, int x, int y) const {
    const json* value = &cell;
    if (cell.is_object()) {
      // An empty result means "no letter" as well as "block"; Read() refuses it wherever the
      // puzzle grid has a square.
      if (!cell.contains("value")) return "";
      value = &cell["value"];
    }
    if (IsBlockValue(*value)) return "";
    if (!value->is_string()) Fail("the \"solution\" square at " + Place(x, y) + " is not a letter");
    const std::string& text = value->get_ref<const std::string&>();
    if (text.empty()) return "";
    const std::size_t length = utf8::Length(text);
    if (length > 1)
      Fail("the square at " + Place(x, y) + " holds \"" + text +
           "\" (a rebus: several letters in one square); the board shows one letter a square");
    return utf8::ToUpper(text);
  }

  // The array form uses the first two items and ignores the rest. In the object form a missing
  // clue text is allowed and stays empty, but a number is needed in both.
  CrosswordClue Clue(const json& clue, WordDirection direction, const std::string& name) const {
    std::optional<int> number;
    std::string text;
    if (clue.is_array() && clue.size() >= 2 && clue[1].is_string()) {
      number = WholeNumber(clue[0]);
      text = clue[1].get<std::string>();
    } else if (clue.is_object() && clue.contains("number")) {
      number = WholeNumber(clue["number"]);
      if (clue.contains("clue") && clue["clue"].is_string()) text = clue["clue"].get<std::string>();
    } else {
      // The quoted JSON is cut to 60 bytes to keep the message short.
      Fail("a " + name + " clue (" + clue.dump().substr(0, 60) + ") is neither [number, clue] nor {\"number\", \"clue\"}");
    }
    // Reached when the number item exists but is not a whole number, as in [null, "Feline"].
    if (!number) Fail("a " + name + " clue (" + clue.dump().substr(0, 60) + ") has no square number");
    return {direction, *number, std::move(text)};
  }

  const std::string& _source;
  json _document;
  std::string _block;
};

}  // namespace

bool IpuzFile::LooksLikeIpuz(std::string_view text) {
  text = TrimmedStart(text);
  return text.starts_with("{") || text.starts_with("ipuz(");
}

CrosswordGrid IpuzFile::Read(std::string_view text, const std::string& source) { return Reader(text, source).Read(); }

std::string IpuzFile::Write(const CrosswordGrid& grid) {
  const std::string kFormat = ".ipuz";
  // The squares are indexed by x + y * width below, so their count is checked before anything
  // else.
  if (grid.width <= 0 || grid.height <= 0 || grid.cells.size() != static_cast<std::size_t>(grid.width * grid.height))
    throw CrosswordFileError(kFormat, "the grid's squares do not match its size");
  const std::vector<GridSlot> slots = grid.Slots();
  std::vector<int> numbers(grid.cells.size(), 0);
  nlohmann::ordered_json across = nlohmann::ordered_json::array();
  nlohmann::ordered_json down = nlohmann::ordered_json::array();
  for (const GridSlot& slot : slots) {
    // Only squares that start an answer get a number; the others keep 0, the value the document
    // declares as "empty". An Across and a Down answer from one square write to the same place.
    numbers[static_cast<std::size_t>(slot.x + slot.y * grid.width)] = slot.number;
    const CrosswordClue* clue = grid.FindClue(slot.direction, slot.number);
    if (!clue)
      throw CrosswordFileError(kFormat, "the answer " + std::to_string(slot.number) + " " +
                                            std::string(EnumName(slot.direction)) + " has no clue");
    (slot.direction == WordDirection::Across ? across : down).push_back({slot.number, clue->text});
  }
  nlohmann::ordered_json puzzle = nlohmann::ordered_json::array();
  nlohmann::ordered_json solution = nlohmann::ordered_json::array();
  for (int y = 0; y < grid.height; ++y) {
    nlohmann::ordered_json puzzleRow = nlohmann::ordered_json::array();
    nlohmann::ordered_json solutionRow = nlohmann::ordered_json::array();
    for (int x = 0; x < grid.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(x + y * grid.width);
      if (grid.cells[i].empty()) {
        puzzleRow.push_back("#");
        solutionRow.push_back("#");
      } else {
        puzzleRow.push_back(numbers[i]);
        solutionRow.push_back(grid.cells[i]);
      }
    }
    puzzle.push_back(std::move(puzzleRow));
    solution.push_back(std::move(solutionRow));
  }
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  document["version"] = std::string(kVersion);
  document["kind"] = nlohmann::ordered_json::array({std::string(kCrosswordKind)});
  // Here the library builds an object, not an array, because each inner pair starts with a string.
  document["dimensions"] = {{"width", grid.width}, {"height", grid.height}};
  if (!grid.title.empty()) document["title"] = grid.title;
  if (!grid.author.empty()) document["author"] = grid.author;
  if (!grid.copyright.empty()) document["copyright"] = grid.copyright;
  if (!grid.notes.empty()) document["notes"] = grid.notes;
  document["block"] = "#";
  document["empty"] = 0;
  document["puzzle"] = std::move(puzzle);
  document["solution"] = std::move(solution);
  document["clues"] = nlohmann::ordered_json::object();
  document["clues"]["Across"] = std::move(across);
  document["clues"]["Down"] = std::move(down);
  // Indents by one space and leaves non-ASCII letters as UTF-8. The replace handler writes a
  // substitute character for invalid UTF-8, where the default handler would throw.
  return document.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace cw
