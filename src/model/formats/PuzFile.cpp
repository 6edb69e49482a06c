/*
 * Converts between the bytes of an Across Lite .puz file and a CrosswordGrid. The layout is a
 * fixed header, the solution grid, the grid of the solver's entries, NUL-ended strings and
 * optional extra sections, and the Reader walks it in that order with one moving position. Sizes
 * are checked before the bytes are used, and the checksums are verified over the raw bytes before
 * text is decoded. The format stores no square numbers, so clues are matched to answers purely by
 * their order. Writing builds the same layout and fills in the checksums from the inside out,
 * since the later ones start from the header's.
 */
#include "model/formats/PuzFile.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "framework/text/Utf8.h"

namespace cw {

namespace {

// Byte offsets in the header. The 16-bit fields among them are little-endian and go through
// ReadU16 and WriteU16.
constexpr std::size_t kChecksumAt = 0x00;
constexpr std::size_t kMagicAt = 0x02;
constexpr std::size_t kCibChecksumAt = 0x0E;
// The masked checksums: four low bytes at 0x10, four high bytes at 0x14, read and written together.
constexpr std::size_t kMaskedLowAt = 0x10;
constexpr std::size_t kVersionAt = 0x18;
constexpr std::size_t kWidthAt = 0x2C;
constexpr std::size_t kHeightAt = 0x2D;
constexpr std::size_t kClueCountAt = 0x2E;
constexpr std::size_t kPuzzleTypeAt = 0x30;
constexpr std::size_t kScrambledAt = 0x32;
// Width (1), height (1), clue count (2), puzzle type (2) and scrambled tag (2) make these 8 bytes,
// starting at kWidthAt.
constexpr std::size_t kCibSize = 8;  // width .. scrambled tag
constexpr std::string_view kMask = "ICHEATED";
constexpr std::uint16_t kNormalPuzzle = 0x0001;
// A bit within a square's GEXT byte; it is tested with &, so other bits in the byte do not matter.
constexpr unsigned char kCircled = 0x80;

// Windows-1252 at 0x80..0x9F; the other bytes are their Latin-1 code points. 0 = unassigned.
constexpr std::array<char32_t, 32> kCp1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// 0x93 gives table entry 0x13, U+201C, the opening double quote. An unassigned byte such as 0x81
// passes through as its own value.
char32_t FromCp1252(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F && kCp1252High[byte - 0x80] != 0) return kCp1252High[byte - 0x80];
  return byte;
}

// The byte of a code point in Windows-1252, or -1.
int ToCp1252(char32_t c) {
  // Zero leaves here with the rest of ASCII, so the search below can never match the zeros that
  // mark unassigned entries.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (std::size_t i = 0; i < kCp1252High.size(); ++i)
    if (kCp1252High[i] == c) return static_cast<int>(0x80 + i);
  return -1;
}

// The low byte comes first: 0x34 0x12 reads as 0x1234. The casts stop bytes from 0x80 up from
// being sign-extended. The caller makes sure that at + 1 is inside the data.
std::uint16_t ReadU16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

void WriteU16(std::string& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

std::string Hex(std::uint16_t value) {
  // "0x", four digits and the closing NUL need 7 characters.
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", value);
  return text;
}

// In a grid 15 wide, index 17 is row 2, column 3.
std::string Place(std::size_t index, int width) {
  const int i = static_cast<int>(index);
  return "row " + std::to_string(i / width + 1) + ", column " + std::to_string(i % width + 1);
}

// The strings as they stand in the file, undecoded: the checksums run over these bytes.
struct RawStrings {
  std::string title, author, copyright, notes;
  std::vector<std::string> clues;
};

// The checksum of the strings part, as the format defines it: the title, author, copyright and
// notes each with their NUL and only when not empty (notes from version 1.3 on), the clues
// without theirs.
std::uint16_t StringsChecksum(const RawStrings& strings, bool withNotes, std::uint16_t start) {
  std::uint16_t c = start;
  auto withNul = [&](const std::string& text) {
    // The extra byte is the string's own terminating NUL, which c_str() guarantees to be there.
    if (!text.empty()) c = PuzFile::Checksum(std::string_view(text.c_str(), text.size() + 1), c);
  };
  withNul(strings.title);
  withNul(strings.author);
  withNul(strings.copyright);
  // An empty clue adds nothing to the sum, since it is taken without its NUL.
  for (const std::string& clue : strings.clues) c = PuzFile::Checksum(clue, c);
  if (withNotes) withNul(strings.notes);
  return c;
}

// The four masked checksums, low bytes then high bytes, each XOR-ed with a letter of "ICHEATED".
std::string MaskedChecksums(std::uint16_t cib, std::uint16_t solution, std::uint16_t fill, std::uint16_t strings) {
  const std::array<std::uint16_t, 4> parts{cib, solution, fill, strings};
  std::string out(8, '\0');
  for (std::size_t i = 0; i < 4; ++i) {
    // A header sum of 0x1234 gives 0x34 ^ 'I' = 0x7D at position 0 and 0x12 ^ 'A' = 0x53 at
    // position 4.
    out[i] = static_cast<char>(static_cast<unsigned char>(kMask[i]) ^ (parts[i] & 0xFF));
    out[i + 4] = static_cast<char>(static_cast<unsigned char>(kMask[i + 4]) ^ (parts[i] >> 8));
  }
  return out;
}

// Version "1.3" -> 13; an unreadable version counts as current.
int VersionNumber(std::string_view bytes) {
  // The result decides two things in the reader: from 13 the notes count in the checksums, and
  // from 20 the strings are UTF-8.
  const char major = bytes[kVersionAt];
  const char minor = bytes[kVersionAt + 2];
  if (major < '0' || major > '9' || bytes[kVersionAt + 1] != '.' || minor < '0' || minor > '9') return 13;
  return (major - '0') * 10 + (minor - '0');
}

std::string Decode(std::string_view raw, bool utf8Text) {
  if (utf8Text) return std::string(raw);
  std::string out;
  out.reserve(raw.size());
  for (char ch : raw) utf8::Append(out, FromCp1252(static_cast<unsigned char>(ch)));
  return out;
}

// Text in Windows-1252; a character it cannot hold becomes "?" (noted once per text).
std::string EncodeText(std::string_view text, const std::string& what, std::vector<std::string>* warnings) {
  std::string out;
  bool replaced = false;
  for (std::size_t pos = 0; pos < text.size();) {
    int byte = ToCp1252(utf8::Next(text, pos));
    // Covers -1, for a character outside the code page, and also a real NUL, which would end the
    // string early in the file and shift all the strings after it.
    if (byte <= 0) {
      byte = '?';
      replaced = true;
    }
    out.push_back(static_cast<char>(byte));
  }
  if (replaced && warnings) warnings->push_back(what + ": characters .puz cannot hold were written as \"?\"");
  return out;
}

// Holds a view of the bytes and a reference to the source name, so both must outlive it. _pos
// matters only after the grids, where String() and ReadSections() move it forward.
class Reader {
 public:
  Reader(std::string_view bytes, const std::string& source) : _bytes(bytes), _source(source) {}

  CrosswordGrid Read() {
    if (!PuzFile::LooksLikePuz(_bytes)) {
      // The format test fails for short data as well as for a wrong signature; the size is looked
      // at again only to pick the right message.
      if (_bytes.size() < kMagicAt + PuzFile::kMagic.size())
        Fail("the file is " + std::to_string(_bytes.size()) + " bytes, too short for an Across Lite header");
      Fail("not an Across Lite .puz file: it does not hold \"ACROSS&DOWN\" at byte 2");
    }
    if (_bytes.size() < PuzFile::kHeaderSize)
      Fail("the file ends inside its header: " + std::to_string(_bytes.size()) + " bytes of " +
           std::to_string(PuzFile::kHeaderSize));
    const int width = static_cast<unsigned char>(_bytes[kWidthAt]);
    const int height = static_cast<unsigned char>(_bytes[kHeightAt]);
    const std::size_t clueCount = ReadU16(_bytes, kClueCountAt);
    if (width == 0 || height == 0)
      Fail("the header gives a " + std::to_string(width) + " x " + std::to_string(height) + " grid");
    const std::size_t area = static_cast<std::size_t>(width * height);
    // Two grids of one byte per square follow the header: 15 x 15 needs 450 bytes. With this
    // known, the substr() calls below get their full length.
    if (_bytes.size() < PuzFile::kHeaderSize + 2 * area)
      Fail("the file ends inside its grids: a " + std::to_string(width) + " x " + std::to_string(height) +
           " crossword needs " + std::to_string(2 * area) + " bytes of grids, the file has " +
           std::to_string(_bytes.size() - PuzFile::kHeaderSize));

    const std::uint16_t cib = PuzFile::Checksum(_bytes.substr(kWidthAt, kCibSize));
    if (cib != ReadU16(_bytes, kCibChecksumAt))
      Fail("the header checksum is wrong (the file says " + Hex(ReadU16(_bytes, kCibChecksumAt)) +
           ", the header gives " + Hex(cib) + ")");
    // Read after the header checksum has matched, because the scrambled tag is among the bytes it
    // covers.
    if (ReadU16(_bytes, kScrambledAt) != 0)
      Fail("its solution is scrambled (locked with a key); unlock it in the program it came from and save it "
           "again");

    const std::string_view solution = _bytes.substr(PuzFile::kHeaderSize, area);
    const std::string_view fill = _bytes.substr(PuzFile::kHeaderSize + area, area);
    _pos = PuzFile::kHeaderSize + 2 * area;
    RawStrings strings;
    strings.title = String("title");
    strings.author = String("author");
    strings.copyright = String("copyright");
    // The count comes from the header, but a false one cannot run past the data: String() fails as
    // soon as no closing NUL is left.
    for (std::size_t i = 0; i < clueCount; ++i)
      strings.clues.push_back(String("clue " + std::to_string(i + 1) + " of " + std::to_string(clueCount)));
    // A file may end right after its clues: no notes.
    if (_pos < _bytes.size()) strings.notes = String("notes");

    const int version = VersionNumber(_bytes);
    // One running sum: each part starts from the result of the part before, beginning with the
    // header checksum. The order of the parts therefore matters.
    std::uint16_t overall = PuzFile::Checksum(solution, cib);
    overall = PuzFile::Checksum(fill, overall);
    overall = StringsChecksum(strings, version >= 13, overall);
    if (overall != ReadU16(_bytes, kChecksumAt))
      Fail("the file checksum is wrong (the file says " + Hex(ReadU16(_bytes, kChecksumAt)) +
           ", its contents give " + Hex(overall) + ")");
    // The same four parts again, this time each summed on its own instead of chained.
    const std::string masked = MaskedChecksums(cib, PuzFile::Checksum(solution), PuzFile::Checksum(fill),
                                               StringsChecksum(strings, version >= 13, 0));
    if (_bytes.substr(kMaskedLowAt, 8) != masked) Fail("the masked checksums (bytes 16 to 23) are wrong");

    CrosswordGrid grid;
    grid.width = width;
    grid.height = height;
    // Applies to the strings only. Solution squares are one byte each and go through Windows-1252
    // whatever the version.
    const bool utf8Text = version >= 20;
    for (std::size_t i = 0; i < area; ++i) {
      const auto byte = static_cast<unsigned char>(solution[i]);
      // Both bytes stand for a block, stored as an empty cell.
      if (byte == '.' || byte == ':') {
        grid.cells.emplace_back();
        continue;
      }
      if (byte <= ' ' || byte == 0x7F)
        Fail("the solution square at " + Place(i, width) + " holds the byte " + Hex(byte) + ", not a letter");
      std::string letter;
      utf8::Append(letter, utf8::ToUpper(FromCp1252(byte)));
      grid.cells.push_back(std::move(letter));
    }
    grid.title = Decode(strings.title, utf8Text);
    grid.author = Decode(strings.author, utf8Text);
    grid.copyright = Decode(strings.copyright, utf8Text);
    grid.notes = Decode(strings.notes, utf8Text);

    // Has to follow the strings, since the sections start where _pos was left. It adds only
    // warnings to the grid or fails.
    ReadSections(grid, area);

    // The clues follow the shared numbering, Across before Down on one number.
    const std::vector<GridSlot> slots = grid.Slots();
    // Also keeps strings.clues[i] in range below. grid.numbers is still empty here, so Slots()
    // uses the shared numbering.
    if (slots.size() != clueCount)
      Fail("the header lists " + std::to_string(clueCount) + " clues, but the grid has " +
           std::to_string(slots.size()) + " answers");
    // With the answers 1 Across, 1 Down and 2 Down, the first three clues go to them in that
    // order.
    for (std::size_t i = 0; i < slots.size(); ++i)
      grid.clues.push_back({slots[i].direction, slots[i].number, Decode(strings.clues[i], utf8Text)});
    return grid;
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const { throw CrosswordFileError(_source, reason); }

  // Returns the text up to the next NUL and moves _pos past it. An empty string is valid; `what`
  // only names the string in the error.
  std::string String(const std::string& what) {
    const std::size_t end = _bytes.find('\0', _pos);
    if (end == std::string_view::npos) Fail("the file ends inside its " + what + " (no closing NUL)");
    std::string text(_bytes.substr(_pos, end - _pos));
    _pos = end + 1;
    return text;
  }

  // Each section is a 4-character name, a 16-bit length, a 16-bit checksum, the data and usually a
  // closing NUL. One of 225 bytes thus takes 8 + 225 + 1 = 234. Unknown names are accepted as long
  // as their length and checksum hold.
  void ReadSections(CrosswordGrid& grid, std::size_t area) {
    while (_pos < _bytes.size()) {
      const std::size_t left = _bytes.size() - _pos;
      const std::string_view name = _bytes.substr(_pos, std::min<std::size_t>(4, left));
      const bool named = name.size() == 4 && std::all_of(name.begin(), name.end(), [](char c) {
                           return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
                         });
      if (!named) {
        const std::string_view rest = _bytes.substr(_pos);
        // Plain NUL padding at the end of a file is accepted; any other leftover is an error.
        if (std::all_of(rest.begin(), rest.end(), [](char c) { return c == '\0'; })) return;
        Fail("unexpected bytes at byte " + std::to_string(_pos) + ", after the strings: not an extra section");
      }
      if (left < 8) Fail("the extra section " + std::string(name) + " is cut short in its heading");
      const std::size_t length = ReadU16(_bytes, _pos + 4);
      const std::uint16_t checksum = ReadU16(_bytes, _pos + 6);
      if (left < 8 + length)
        Fail("the extra section " + std::string(name) + " is cut short: it says " + std::to_string(length) +
             " bytes, " + std::to_string(left - 8) + " are left");
      const std::string_view data = _bytes.substr(_pos + 8, length);
      if (PuzFile::Checksum(data) != checksum)
        Fail("the checksum of the extra section " + std::string(name) + " is wrong (the file says " + Hex(checksum) +
             ", its data give " + Hex(PuzFile::Checksum(data)) + ")");
      // Moving on before the contents are examined does no harm, because `data` is its own view.
      // The closing NUL is skipped only if present, so a section without one still reads.
      _pos += 8 + length;
      if (_pos < _bytes.size() && _bytes[_pos] == '\0') ++_pos;

      const bool gridSized = name == "GRBS" || name == "GEXT";
      // One byte per square is required here, so the loops below can index `data` by square.
      if (gridSized && length != area)
        Fail("the extra section " + std::string(name) + " has " + std::to_string(length) + " bytes, not one per square (" +
             std::to_string(area) + ")");
      if (name == "GRBS") {
        for (std::size_t i = 0; i < area; ++i)
          if (data[i] != '\0')
            Fail("it has rebus squares (several letters in one square, the first at " + Place(i, grid.width) +
                 "); the board shows one letter a square");
      } else if (name == "GEXT") {
        for (std::size_t i = 0; i < area; ++i)
          if (static_cast<unsigned char>(data[i]) & kCircled) {
            grid.warnings.push_back("its circled squares are shown as plain squares: the board has no circles");
            // One circled square is enough for the warning.
            break;
          }
      }
      // RTBL without rebus squares, LTIM (the solver's timer) and RUSR (the solver's own rebus
      // entries) hold nothing the game keeps.
    }
  }

  std::string_view _bytes;
  const std::string& _source;
  std::size_t _pos = 0;
};

}  // namespace

// Each step rotates the 16-bit sum right by one bit and adds the next byte. From 1, the byte 'A'
// (0x41) gives 0x8000 + 0x41 = 0x8041. Passing an earlier result as `start` continues that sum,
// and empty data returns `start` unchanged.
std::uint16_t PuzFile::Checksum(std::string_view data, std::uint16_t start) {
  std::uint32_t c = start;
  for (char ch : data) {
    c = (c & 1) ? (c >> 1) + 0x8000 : c >> 1;
    c = (c + static_cast<unsigned char>(ch)) & 0xFFFF;
  }
  return static_cast<std::uint16_t>(c);
}

bool PuzFile::LooksLikePuz(std::string_view bytes) {
  // The size is compared first because substr() throws when its start lies past the end.
  return bytes.size() >= kMagicAt + kMagic.size() && bytes.substr(kMagicAt, kMagic.size()) == kMagic;
}

CrosswordGrid PuzFile::Read(std::string_view bytes, const std::string& source) {
  return Reader(bytes, source).Read();
}

// Squares and strings are encoded first, then the header is filled, then the parts are appended,
// and the checksums over everything come last. `warnings` may be null; replaced characters then go
// unreported.
std::string PuzFile::Write(const CrosswordGrid& grid, std::vector<std::string>* warnings) {
  const std::string kFormat = ".puz";
  if (grid.width <= 0 || grid.height <= 0 || grid.width > 255 || grid.height > 255)
    throw CrosswordFileError(kFormat, "a .puz grid is 1 to 255 squares a side, not " + std::to_string(grid.width) +
                                          " x " + std::to_string(grid.height));
  const std::size_t area = static_cast<std::size_t>(grid.width * grid.height);
  if (grid.cells.size() != area) throw CrosswordFileError(kFormat, "the grid's squares do not match its size");
  std::string solution;
  std::string fill;
  for (std::size_t i = 0; i < area; ++i) {
    const std::string& cell = grid.cells[i];
    if (cell.empty()) {
      solution.push_back('.');
      fill.push_back('.');
      continue;
    }
    std::size_t pos = 0;
    const int byte = ToCp1252(utf8::Next(cell, pos));
    // The cell must be exactly one character, so pos has to reach its end. The <= ' ' test also
    // catches -1, a letter outside Windows-1252. The three marks are refused because they mean a
    // block or an unfilled square in the grids.
    if (pos != cell.size() || byte <= ' ' || byte == '.' || byte == ':' || byte == '-')
      throw CrosswordFileError(kFormat, "the letter \"" + cell + "\" at " + Place(i, grid.width) +
                                            " cannot be written in a .puz grid");
    solution.push_back(static_cast<char>(byte));
    // The solver's grid is written as not started: "-" in each square, "." in each block.
    fill.push_back('-');
  }
  RawStrings strings;
  strings.title = EncodeText(grid.title, "the title", warnings);
  strings.author = EncodeText(grid.author, "the author", warnings);
  strings.copyright = EncodeText(grid.copyright, "the copyright", warnings);
  strings.notes = EncodeText(grid.notes, "the notes", warnings);
  // .puz numbers squares itself; each slot's clue is the one the grid gives its number.
  for (const GridSlot& slot : grid.Slots()) {
    // The clues are stored in the order Slots() gives, the same order the reader uses to hand them
    // back out.
    const CrosswordClue* clue = grid.FindClue(slot.direction, slot.number);
    const std::string name = std::to_string(slot.number) + " " + std::string(EnumName(slot.direction));
    if (!clue) throw CrosswordFileError(kFormat, "the answer " + name + " has no clue");
    strings.clues.push_back(EncodeText(clue->text, "the clue " + name, warnings));
  }
  // The header holds the count in 16 bits; a larger one would be cut off by the cast below.
  if (strings.clues.size() > 0xFFFF) throw CrosswordFileError(kFormat, "too many clues for a .puz file");

  std::string bytes(kHeaderSize, '\0');
  bytes.replace(kMagicAt, kMagic.size(), kMagic);
  // The length is given explicitly so the NUL belongs to the view. Four bytes replace four, which
  // keeps the later offsets in place.
  bytes.replace(kVersionAt, 4, std::string_view("1.3\0", 4));
  bytes[kWidthAt] = static_cast<char>(grid.width);
  bytes[kHeightAt] = static_cast<char>(grid.height);
  WriteU16(bytes, kClueCountAt, static_cast<std::uint16_t>(strings.clues.size()));
  WriteU16(bytes, kPuzzleTypeAt, kNormalPuzzle);
  WriteU16(bytes, kScrambledAt, 0);
  // Summed only after size, clue count, type and scrambled tag are set, because it covers exactly
  // those bytes.
  const std::uint16_t cib = Checksum(std::string_view(bytes).substr(kWidthAt, kCibSize));
  WriteU16(bytes, kCibChecksumAt, cib);
  bytes += solution;
  bytes += fill;
  // Each string gets its NUL even when empty, since the reader finds strings by counting them. The
  // checksum, by contrast, skips empty ones.
  for (const std::string* text : {&strings.title, &strings.author, &strings.copyright}) {
    bytes += *text;
    bytes.push_back('\0');
  }
  for (const std::string& clue : strings.clues) {
    bytes += clue;
    bytes.push_back('\0');
  }
  bytes += strings.notes;
  bytes.push_back('\0');

  std::uint16_t overall = Checksum(solution, cib);
  overall = Checksum(fill, overall);
  // The notes are included because the version written above is 1.3. The flag and that version
  // have to change together, or the reader's sums will not match.
  overall = StringsChecksum(strings, true, overall);
  WriteU16(bytes, kChecksumAt, overall);
  // Eight bytes replace eight, filling the low and the high halves in one go.
  bytes.replace(kMaskedLowAt, 8,
                MaskedChecksums(cib, Checksum(solution), Checksum(fill), StringsChecksum(strings, true, 0)));
  return bytes;
}

}  // namespace cw
