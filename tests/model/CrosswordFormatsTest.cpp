// The solvers' crossword files: .puz and .ipuz read into playable levels, written back, and every
// malformed file refused with a reason. The fixtures in tests/data/formats were written by an
// independent Python implementation (make_fixtures.py); the .puz files this game writes are
// checked by a small reader below, written from the format's description, and the .ipuz files by
// Python's json module (check_ipuz.py).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "model/formats/CrosswordGrid.h"
#include "model/formats/IpuzFile.h"
#include "model/formats/PuzFile.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

const fs::path kFormats = fs::path(CW_TEST_DATA_DIR) / "formats";

// The stream is a temporary, so it is flushed and closed at the end of this statement, before a
// caller opens the returned path. Binary mode keeps line-end bytes from being translated on any
// platform.
fs::path WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// A file that cannot be opened gives an empty string rather than an error, so a missing fixture
// shows up as a mismatch in the test that reads it.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- A small .puz reader of the test's own, from the format's description ---------------------

std::uint16_t Sum(std::string_view data, std::uint16_t c = 0) {
  // The result of one call can be passed as `c` to the next, which gives the same sum as one call
  // over the joined data. Unsigned bytes keep values from 0x80 up from being added as negative
  // numbers.
  for (unsigned char b : data) {
    // A 16-bit rotation to the right: the lowest bit comes back as the highest, so byte order
    // matters. For "AB" the sum is 0x0041 after the first letter, rotates to 0x8020, and ends as
    // 0x8062 once 0x42 is added.
    c = static_cast<std::uint16_t>((c >> 1) | ((c & 1) << 15));
    c = static_cast<std::uint16_t>(c + b);
  }
  return c;
}

// Low byte first. Without the unsigned casts a byte such as 0x80 would be sign-extended and spill
// ones into the high half. Both `at` and `at + 1` must lie inside the string.
std::uint16_t U16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// The inverse of U16. It overwrites two bytes that must already exist and never lengthens the
// string.
void PutU16(std::string& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

// Later checks overwrite `problem`, so it names the last mismatch found, not the first. `ok` turns
// true only when all the checks ran and left it empty.
struct PuzCheck {
  bool ok = false;
  std::string problem;
  int width = 0, height = 0;
  std::string solution;
  std::vector<std::string> clues;
};

// Recomputes every checksum of a .puz file (header, file, the eight masked bytes) and compares.
PuzCheck CheckPuz(const std::string& b) {
  PuzCheck r;
  if (b.size() < 0x34 || b.compare(2, 12, std::string("ACROSS&DOWN\0", 12)) != 0) {
    r.problem = "no header";
    return r;
  }
  // The unsigned cast keeps a side above 127 from reading as a negative number, which would spoil
  // the area below.
  r.width = static_cast<unsigned char>(b[0x2C]);
  r.height = static_cast<unsigned char>(b[0x2D]);
  const std::size_t area = static_cast<std::size_t>(r.width * r.height);
  const int clueCount = U16(b, 0x2E);
  r.solution = b.substr(0x34, area);
  const std::string fill = b.substr(0x34 + area, area);
  // Two grids of equal size, solution and then player's fill, stand before the strings. For a 5 x
  // 5 file the strings begin at 0x34 + 50 = 102.
  std::size_t pos = 0x34 + 2 * area;
  // Takes one zero-terminated string and moves `pos` past its terminator. The position is shared
  // by all calls, so they must be made in the order the strings are stored.
  auto next = [&] {
    std::size_t end = b.find('\0', pos);
    std::string s = b.substr(pos, end - pos);
    pos = end + 1;
    return s;
  };
  // Each initializer in a declaration is finished before the next begins, so the three calls run
  // in file order. As arguments of a single function call they would have no fixed order.
  const std::string title = next(), author = next(), copyright = next();
  for (int i = 0; i < clueCount; ++i) r.clues.push_back(next());
  const std::string notes = next();
  auto strings = [&](std::uint16_t c) {
    for (const std::string* s : {&title, &author, &copyright})
      if (!s->empty()) c = Sum(*s + std::string(1, '\0'), c);
    for (const std::string& clue : r.clues) c = Sum(clue, c);
    if (!notes.empty()) c = Sum(notes + std::string(1, '\0'), c);
    return c;
  };
  // Covers the eight bytes from 0x2C to 0x33, which include width, height and clue count. The file
  // checksum below starts from this value, so the order header, solution, fill, strings is part of
  // the result.
  const std::uint16_t cib = Sum(b.substr(0x2C, 8));
  if (cib != U16(b, 0x0E)) r.problem = "CIB checksum";
  if (strings(Sum(fill, Sum(r.solution, cib))) != U16(b, 0)) r.problem = "file checksum";
  // Unlike the file checksum, these four sums are independent: each begins at zero instead of
  // continuing the one before.
  const std::uint16_t parts[4] = {cib, Sum(r.solution), Sum(fill), strings(0)};
  // The low bytes are masked with "ICHE" at 0x10 to 0x13 and the high bytes with "ATED" at 0x14 to
  // 0x17. A first sum of 0x1234 is stored as 0x34 ^ 'I' = 0x7D and 0x12 ^ 'A' = 0x53.
  for (int i = 0; i < 4; ++i) {
    if (static_cast<unsigned char>(b[0x10 + i]) != ("ICHEATED"[i] ^ (parts[i] & 0xFF))) r.problem = "masked low";
    if (static_cast<unsigned char>(b[0x14 + i]) != ("ICHEATED"[i + 4] ^ (parts[i] >> 8))) r.problem = "masked high";
  }
  r.ok = r.problem.empty();
  return r;
}

// Makes every checksum of `b` right again, after a test changed a field on purpose.
std::string Reseal(std::string b) {
  // Only the width and height are used. The verdict is ignored, since the checksums are expected
  // to be wrong at this point. `b` is a copy, so the caller's bytes stay as they were.
  PuzCheck parts = CheckPuz(b);
  const std::size_t area = static_cast<std::size_t>(parts.width * parts.height);
  const std::uint16_t cib = Sum(b.substr(0x2C, 8));
  PutU16(b, 0x0E, cib);
  std::size_t pos = 0x34 + 2 * area;
  std::vector<std::string> s;
  for (int i = 0; i < 4 + U16(b, 0x2E) && pos < b.size(); ++i) {
    std::size_t end = b.find('\0', pos);
    s.push_back(b.substr(pos, end - pos));
    pos = end + 1;
  }
  auto strings = [&](std::uint16_t c) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      const bool isClue = i >= 3 && i + 1 < s.size();
      if (isClue) c = Sum(s[i], c);
      else if (!s[i].empty()) c = Sum(s[i] + std::string(1, '\0'), c);
    }
    return c;
  };
  const std::string sol = b.substr(0x34, area), fill = b.substr(0x34 + area, area);
  // The checksum fields lie before 0x2C, outside every summed range, so writing one does not
  // change another.
  PutU16(b, 0, strings(Sum(fill, Sum(sol, cib))));
  const std::uint16_t p[4] = {cib, Sum(sol), Sum(fill), strings(0)};
  for (int i = 0; i < 4; ++i) {
    b[0x10 + i] = static_cast<char>("ICHEATED"[i] ^ (p[i] & 0xFF));
    b[0x14 + i] = static_cast<char>("ICHEATED"[i + 4] ^ (p[i] >> 8));
  }
  return b;
}

// Builds an extra section: name, length, checksum, data, closing zero. The offsets 4 and 6 assume
// a four-character name. With 25 data bytes the result is 8 + 25 + 1 = 34 bytes long.
std::string Section(const std::string& name, const std::string& data) {
  std::string s = name + std::string(4, '\0');
  PutU16(s, 4, static_cast<std::uint16_t>(data.size()));
  PutU16(s, 6, Sum(data));
  return s + data + std::string(1, '\0');
}

// -------------------------------------------------------------------------------------------------

class CrosswordFormatsTest : public ::testing::Test {
 protected:
  std::shared_ptr<LevelData> Level(const CrosswordGrid& grid, const std::string& source = "t") {
    return grid.ToLevelData("file_test", "", source, &cipher);
  }
  // Returns the refusal's message so that tests can search it. Other exception types are not
  // caught and fail the test. The fallback text contains none of the expected reasons, so a file
  // accepted by mistake fails the search as well.
  std::string Error(const std::function<void()>& action) {
    try {
      action();
    } catch (const CrosswordFileError& e) {
      return e.what();
    }
    return "<no error>";
  }

  test::LogCapture logs;
  OrbynUtility_Encryption cipher{test::BuildKeys()};
  test::TempDir dir;
};

TEST_F(CrosswordFormatsTest, EveryFixtureOpensAsAPlayableLevelAndBothFormatsAgree) {
  struct Case {
    const char* name;
    int side;
    std::size_t answers;
  };
  // The 21 x 21 has one-letter Across runs at its right edge: those squares are in a Down answer only.
  for (const Case& c : {Case{"mini", 5, 10}, Case{"classic15", 15, 48}, Case{"giant21", 21, 66}}) {
    SCOPED_TRACE(c.name);
    CrosswordGrid puz = ReadCrosswordFile(kFormats / (std::string(c.name) + ".puz"));
    CrosswordGrid ipuz = ReadCrosswordFile(kFormats / (std::string(c.name) + ".ipuz"));
    EXPECT_EQ(puz.cells, ipuz.cells);
    ASSERT_EQ(puz.clues.size(), ipuz.clues.size());
    // Clues are matched by direction and number, so the two readers may list them in different
    // orders. The equal counts asserted above rule out extra clues on the .ipuz side, and a key it
    // lacks yields an empty text here.
    std::map<std::pair<WordDirection, int>, std::string> fromIpuz;
    for (const CrosswordClue& clue : ipuz.clues) fromIpuz[{clue.direction, clue.number}] = clue.text;
    for (const CrosswordClue& clue : puz.clues) EXPECT_EQ(fromIpuz[std::make_pair(clue.direction, clue.number)], clue.text);
    EXPECT_EQ(puz.title, ipuz.title);
    EXPECT_EQ(puz.copyright, ipuz.copyright);
    EXPECT_EQ(puz.ContentId(), ipuz.ContentId());

    std::shared_ptr<LevelData> level = Level(puz);
    EXPECT_EQ(level->W, c.side);
    EXPECT_EQ(level->H, c.side);
    EXPECT_EQ(level->Words.size(), c.answers);
    // The answers travel enciphered, as every level's do.
    LevelData stored(*level);
    stored.Decrypt(cipher);
    ASSERT_EQ(stored.Words.size(), level->Words.size());
    for (std::size_t i = 0; i < stored.Words.size(); ++i) EXPECT_EQ(stored.Words[i]->word, level->Words[i]->word);
  }
  // Windows-1252 text of the .puz reads as the same UTF-8 the .ipuz holds.
  CrosswordGrid mini = ReadCrosswordFile(kFormats / "mini.puz");
  EXPECT_EQ(mini.copyright, "\u00a9 2026 Crosswise");
  EXPECT_NE(mini.ContentId(), ReadCrosswordFile(kFormats / "classic15.puz").ContentId());
  // The level needs a name of its own because `words` refers into it. Taking the reference
  // straight from Level(mini) would leave it dangling once the temporary pointer is gone.
  const std::shared_ptr<LevelData> miniLevel = Level(mini);
  const auto& words = miniLevel->Words;
  EXPECT_EQ(words.front()->word, "HEART");
  EXPECT_EQ(words.front()->clue, "Organ that beats (across)");
  EXPECT_EQ(words.back()->direction, WordDirection::Down);
  EXPECT_EQ(words.back()->number, 5);
  EXPECT_EQ(words.back()->word, "TREND");
  EXPECT_NE(ReadCrosswordFile(kFormats / "classic15.puz").clues[0].text.find("\u2014 \u201ccaf\u00e9\u201d"),
            std::string::npos);
}

TEST_F(CrosswordFormatsTest, WritingWhatWasReadGivesTheSameFileBackAndLevelsRoundTrip) {
  for (const char* name : {"mini", "classic15", "giant21"}) {
    SCOPED_TRACE(name);
    const std::string bytes = ReadBytes(kFormats / (std::string(name) + ".puz"));
    // Both implementations lay the file out byte for byte alike.
    EXPECT_EQ(PuzFile::Write(PuzFile::Read(bytes, name)), bytes);

    // Level -> .puz -> level and level -> .ipuz -> level keep every answer, clue and place.
    std::shared_ptr<LevelData> level = Level(PuzFile::Read(bytes, name));
    // The grid is rebuilt from the level's words, so the trip tests FromLevelData as well as the
    // two writers. The words are then compared index by index, which means their order has to
    // survive too.
    CrosswordGrid grid = CrosswordGrid::FromLevelData(*level, name);
    for (const CrosswordGrid& again : {PuzFile::Read(PuzFile::Write(grid), name), IpuzFile::Read(IpuzFile::Write(grid), name)}) {
      std::shared_ptr<LevelData> back = Level(again);
      ASSERT_EQ(back->Words.size(), level->Words.size());
      for (std::size_t i = 0; i < back->Words.size(); ++i) {
        EXPECT_EQ(back->Words[i]->word, level->Words[i]->word);
        EXPECT_EQ(back->Words[i]->clue, level->Words[i]->clue);
        EXPECT_EQ(back->Words[i]->number, level->Words[i]->number);
        EXPECT_EQ(back->Words[i]->startX, level->Words[i]->startX);
        EXPECT_EQ(back->Words[i]->startY, level->Words[i]->startY);
        EXPECT_EQ(back->Words[i]->direction, level->Words[i]->direction);
      }
    }
  }
}

TEST_F(CrosswordFormatsTest, WrittenFilesPassIndependentReaders) {
  // A level numbered its own way (the authored text format numbers freely): .ipuz keeps the
  // numbers, .puz renumbers as the format does.
  CrosswordGrid grid = ReadCrosswordFile(kFormats / "classic15.ipuz");
  std::shared_ptr<LevelData> level = Level(grid);
  // Moves every number away from the standard numbering, so 1 Across becomes 101. This makes the
  // grid carry explicit numbers, as the assertion after it confirms, and lets the two formats be
  // told apart at the end.
  for (auto& word : level->Words) word->number += 100;
  CrosswordGrid own = CrosswordGrid::FromLevelData(*level, "own");
  ASSERT_FALSE(own.numbers.empty());

  const std::string puz = PuzFile::Write(own);
  PuzCheck check = CheckPuz(puz);
  EXPECT_TRUE(check.ok) << check.problem;
  EXPECT_EQ(check.width, 15);
  std::string solution;
  // An empty cell is a block in the grid, while the .puz solution marks it with a dot.
  for (const std::string& cell : grid.cells) solution += cell.empty() ? "." : cell;
  EXPECT_EQ(check.solution, solution);
  EXPECT_EQ(check.clues.size(), level->Words.size());
  EXPECT_EQ(PuzFile::Read(puz, "p").clues.front().number, 1);

  const fs::path ipuz = WriteFile(dir.Path() / "own.ipuz", IpuzFile::Write(own));
  // Skipping leaves the test at once, so the .ipuz read-back at the end is not run either. The
  // .puz checks come first and therefore run without Python.
  if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  // Both output streams go to a file, which is read into the failure message if the script exits
  // with anything but zero.
  const std::string command = "python3 '" + (kFormats / "check_ipuz.py").string() + "' '" + ipuz.string() + "' >'" +
                              (dir.Path() / "check.txt").string() + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << ReadBytes(dir.Path() / "check.txt");
  EXPECT_EQ(IpuzFile::Read(ReadBytes(ipuz), "i").clues.front().number, 101);
}

TEST_F(CrosswordFormatsTest, MalformedPuzFilesAreRefusedWithTheReason) {
  const std::string good = ReadBytes(kFormats / "mini.puz");
  const std::size_t stringsAt = 0x34 + 50;
  // Gives a copy of the good file with a single byte replaced, so no case affects the next.
  auto with = [&](std::size_t at, char byte) {
    std::string b = good;
    b[at] = byte;
    return b;
  };
  std::string bigger = good;
  bigger[0x2C] = 9;  // a 9 x 5 grid in a file with a 5 x 5 one
  std::string moreClues = good;
  PutU16(moreClues, 0x2E, 11);
  std::string badSection = good + Section("GEXT", std::string(25, '\0'));
  // The last byte is the section's closing zero, so this is the final data byte. The stored
  // checksum of 25 zeros is 0, but the data now sums to 1.
  badSection[badSection.size() - 2] = 1;  // data changed after its checksum
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // Cases aimed at a rule other than the checksums are resealed first. An unsealed change, such as
  // the letter 'Z', is refused for its checksum before its content matters. Each reason is a part
  // of the message, not the whole.
  const std::vector<Case> cases{
      {"empty", "", "too short for an Across Lite header"},
      {"junk", "GIF89a\x01\x02\x03 not a crossword at all", "not an Across Lite .puz file"},
      {"cut in the header", good.substr(0, 40), "ends inside its header"},
      {"cut in the grids", good.substr(0, 0x34 + 30), "ends inside its grids"},
      {"cut in the clues", good.substr(0, stringsAt + 60), "ends inside its clue"},
      {"file checksum", with(0, static_cast<char>(good[0] ^ 1)), "the file checksum is wrong"},
      {"header checksum", with(0x0E, static_cast<char>(good[0x0E] ^ 1)), "the header checksum is wrong"},
      {"masked checksums", with(0x12, static_cast<char>(good[0x12] ^ 1)), "masked checksums"},
      {"a solution letter changed", with(0x34 + 3, 'Z'), "the file checksum is wrong"},
      {"wrong size, sealed", Reseal(bigger), "the file ends inside its clue 10 of 10"},
      {"wrong clue count, sealed", Reseal(moreClues), "the header lists 11 clues, but the grid has 10 answers"},
      {"zero width, sealed", Reseal(with(0x2C, 0)), "0 x 5 grid"},
      {"section checksum", badSection, "the checksum of the extra section GEXT is wrong"},
      {"section cut short", good + Section("GEXT", std::string(25, '\0')).substr(0, 20), "GEXT is cut short"},
      {"section of the wrong size", good + Section("GRBS", std::string(7, '\0')), "GRBS has 7 bytes"},
      {"junk after the strings", good + "\x01\x02", "unexpected bytes"},
      {"a control byte as a letter", Reseal(with(0x34 + 3, '\x05')), "holds the byte 0x0005"},
      {"scrambled", ReadBytes(kFormats / "scrambled.puz"), "scrambled"},
      {"rebus", ReadBytes(kFormats / "rebus.puz"), "rebus squares"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The streamed part is evaluated only when the expectation fails, so the file is normally read
    // once.
    EXPECT_NE(Error([&] { (void)PuzFile::Read(c.bytes, "bad.puz"); }).find(c.reason), std::string::npos)
        << Error([&] { (void)PuzFile::Read(c.bytes, "bad.puz"); });
  }
  // The file's name leads the message; a good file with a harmless zero tail still opens.
  EXPECT_TRUE(Error([&] { (void)PuzFile::Read("", "bad.puz"); }).starts_with("bad.puz: "));
  EXPECT_NO_THROW((void)PuzFile::Read(good + std::string(3, '\0'), "ok"));
  // Circles: the crossword opens, and the reader says what it left out.
  CrosswordGrid circles = ReadCrosswordFile(kFormats / "circles.puz");
  // Fatal on purpose, since the next line reads the first warning.
  ASSERT_EQ(circles.warnings.size(), 1u);
  EXPECT_NE(circles.warnings[0].find("circled squares"), std::string::npos);
  EXPECT_NO_THROW((void)Level(circles));
}

TEST_F(CrosswordFormatsTest, MalformedIpuzFilesAreRefusedWithTheReason) {
  // The smallest useful crossword: CAT and OXY across, CO, AX and TY down. That makes the five
  // answers counted below.
  const std::string mini = R"({"version": "http://ipuz.org/v2", "kind": ["http://ipuz.org/crossword#1"],
    "dimensions": {"width": 3, "height": 2}, "puzzle": [[1, 2, 3], [4, 0, 0]],
    "solution": [["C", "A", "T"], ["O", "X", "Y"]],
    "clues": {"Across": [[1, "Pet"], [4, "Sun"]], "Down": [[1, "c"], [2, "a"], [3, "t"]]}})";
  // Replaces the first occurrence only. If `from` is not in the text, `find` returns npos and
  // `replace` throws, so a mistyped edit cannot pass as an unchanged file.
  auto edit = [&](const std::string& from, const std::string& to) {
    std::string text = mini;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Shows that the unedited text opens, so each refusal below comes from its edit.
  ASSERT_EQ(Level(IpuzFile::Read(mini, "m"))->Words.size(), 5u);
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  const std::vector<Case> cases{
      {"not JSON", "{\"version\": ", "not JSON"},
      {"junk", "\x89PNG\r\n", "not JSON"},
      {"a list", "[1, 2]", "not an object"},
      {"no version", edit(R"("version": "http://ipuz.org/v2", )", ""), "\"version\" is missing"},
      {"a sudoku", edit("http://ipuz.org/crossword#1", "http://ipuz.org/sudoku#1"), "not a crossword"},
      {"no dimensions", edit(R"("dimensions": {"width": 3, "height": 2}, )", ""), "\"dimensions\" is missing"},
      {"wrong width", edit(R"("width": 3)", R"("width": 4)"), "row 1 of \"puzzle\" does not have the 4 squares"},
      {"wrong height", edit(R"("height": 2)", R"("height": 3)"), "\"puzzle\" does not have the 3 rows"},
      {"no solution", edit(R"("solution": [["C", "A", "T"], ["O", "X", "Y"]],)", ""), "no \"solution\""},
      {"rebus", edit(R"("X")", R"("XY")"), "rebus"},
      {"block disagrees", edit(R"([4, 0, 0])", R"([4, "#", 0])"), "is a block in \"puzzle\""},
      {"clue without answer", edit(R"([4, "Sun"])", R"([4, "Sun"], [9, "Nine"])"), "9 Across has no answer"},
      {"answer without clue", edit(R"(, [4, "Sun"])", ""), "4 Across (row 2, column 1) has no clue"},
      {"diagonal clues", edit(R"("Down")", R"("Diagonal")"), "Diagonal clues"},
      {"clue without number", edit(R"([4, "Sun"])", R"("Sun")"), "neither [number, clue]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = WriteFile(dir.Path() / "bad.ipuz", c.text);
    // Turning the grid into a level happens inside the guard too, so a refusal may come from
    // either step. The path is passed on as the source because the message must begin with it in
    // both cases.
    const std::string error = Error([&] { (void)Level(ReadCrosswordFile(file), file.string()); });
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(error.starts_with(file.string() + ": ")) << error;
  }
  // The JSONP wrapping some sites serve, and a circled square (dropped with a warning).
  EXPECT_NO_THROW((void)Level(IpuzFile::Read("ipuz(" + mini + ");\n", "m")));
  CrosswordGrid circled = IpuzFile::Read(edit("[4, 0, 0]", R"([4, {"cell": 0, "style": {"shapebg": "circle"}}, 0])"), "m");
  EXPECT_EQ(circled.warnings.size(), 1u);
  EXPECT_EQ(Level(circled)->Words.size(), 5u);
}

TEST_F(CrosswordFormatsTest, LevelsTheFilesCannotHoldAreRefusedOnWriting) {
  std::shared_ptr<LevelData> level = Level(IpuzFile::Read(ReadBytes(kFormats / "mini.ipuz"), "m"));
  // Drop 3 Down: its column still holds a run, which a solvers' file takes as an answer.
  auto withoutOne = std::make_shared<LevelData>(*level);
  // The list is copied, so the erase below leaves the level's own list complete for the grid built
  // at the end of the test.
  withoutOne->Words = level->Words;
  // The five Across answers take indexes 0 to 4, and 1 Down is at 5, so index 7 is 3 Down.
  withoutOne->Words.erase(withoutOne->Words.begin() + 7);
  EXPECT_NE(Error([&] { (void)CrosswordGrid::FromLevelData(*withoutOne, "x"); }).find("Down run of 5 squares at row 1, column 3 is not one of"),
            std::string::npos);
  LevelData empty;
  empty.W = 5;
  empty.H = 5;
  EXPECT_NE(Error([&] { (void)CrosswordGrid::FromLevelData(empty, "x"); }).find("no words"), std::string::npos);
  CrosswordGrid grid = CrosswordGrid::FromLevelData(*level, "x");
  grid.cells[0] = "\u0416";  // Cyrillic: no .puz byte for it
  EXPECT_NE(Error([&] { (void)PuzFile::Write(grid); }).find("cannot be written in a .puz grid"), std::string::npos);
  // The same grid is still valid for .ipuz, whose JSON text is Unicode, so the refusal above
  // belongs to the .puz format and not to the grid.
  EXPECT_NO_THROW((void)IpuzFile::Write(grid));
}

}  // namespace
}  // namespace cw
