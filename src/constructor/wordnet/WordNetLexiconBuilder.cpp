#include "constructor/wordnet/WordNetLexiconBuilder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "constructor/wordnet/ClueRules.h"
#include "constructor/wordnet/Inflection.h"
#include "constructor/wordnet/Suitability.h"

namespace cw {
namespace {

// Parts of speech in the order a clue is preferred from when sense counts tie.
constexpr std::array<char, 4> kPosLetters = {'n', 'v', 'a', 'r'};
constexpr std::array<std::string_view, 4> kPosFiles = {"noun", "verb", "adj", "adv"};

int PosIndex(char pos) {
  switch (pos) {
    case 'n': return 0;
    case 'v': return 1;
    case 'a':
    case 's': return 2;
    case 'r': return 3;
    default: return -1;
  }
}

struct Synset {
  std::vector<std::string> words;  // as written: "dog", "Canis_familiaris"
  std::vector<int> lexIds;         // each word's lex_id: with the lexicographer file, names its sense
  int lexFile = 0;                 // WordNet's lexicographer file: 5 noun.animal, 13 noun.food, ...
  char type = 'n';                 // n, v, a, s (adjective satellite), r
  std::uint32_t similarTo = 0;     // a satellite's head synset
  std::vector<std::uint32_t> hypernyms;
  std::vector<std::uint32_t> usageDomains;
  std::vector<std::uint32_t> topicDomains;
  std::vector<std::uint32_t> regionDomains;
  int pointers = 0;  // links to other synsets: a well-connected sense is a central one
  bool instance = false;
  std::string gloss;
};

struct Sense {
  int pos = 0;
  std::uint32_t offset = 0;
  int number = 0;
  int tagCount = 0;
  int pointers = 0;
  int synonyms = 0;
  bool headed = false;  // the lemma is the synset's first word: the sense's own name, not an alias
};

// A theme is every noun below one of its roots, named by lemma and sense number.
struct ThemeRoot {
  Theme theme;
  std::string_view lemma;
  int sense;
};
constexpr ThemeRoot kThemeRoots[] = {
    {Theme::Animals, "animal", 1},
    {Theme::Food, "food", 1}, {Theme::Food, "food", 2}, {Theme::Food, "beverage", 1},
    {Theme::Food, "dish", 2}, {Theme::Food, "foodstuff", 2}, {Theme::Food, "edible_fruit", 1},
    {Theme::Geography, "geographic_area", 1}, {Theme::Geography, "body_of_water", 1},
    {Theme::Geography, "geological_formation", 1}, {Theme::Geography, "land", 1},
    {Theme::Geography, "tract", 1}, {Theme::Geography, "landmass", 1}, {Theme::Geography, "city", 1},
    {Theme::Geography, "land", 4}, {Theme::Geography, "country", 2}, {Theme::Geography, "state", 1},
    {Theme::Geography, "district", 1},
    {Theme::Music, "music", 1}, {Theme::Music, "musical_instrument", 1}, {Theme::Music, "musician", 1},
    {Theme::Music, "musician", 2}, {Theme::Music, "musical_composition", 1}, {Theme::Music, "musical_notation", 1},
    {Theme::Sport, "sport", 1}, {Theme::Sport, "athlete", 1}, {Theme::Sport, "sports_equipment", 1},
    {Theme::Sport, "game_equipment", 1}, {Theme::Sport, "athletic_game", 1}, {Theme::Sport, "contest", 1},
    {Theme::Sport, "game", 1}, {Theme::Sport, "team", 1},
    {Theme::Science, "science", 1}, {Theme::Science, "scientist", 1}, {Theme::Science, "chemical_element", 1},
    {Theme::Science, "unit_of_measurement", 1}, {Theme::Science, "measuring_instrument", 1},
    {Theme::Home, "furniture", 1}, {Theme::Home, "home_appliance", 1}, {Theme::Home, "room", 1},
    {Theme::Home, "housing", 1}, {Theme::Home, "kitchen_utensil", 1}, {Theme::Home, "tableware", 1},
    {Theme::Home, "bedclothes", 1}, {Theme::Home, "cleaning_implement", 1}, {Theme::Home, "house", 1},
    {Theme::Home, "dwelling", 1}, {Theme::Home, "household_linen", 1}, {Theme::Home, "kitchenware", 1},
    {Theme::Nature, "plant", 2}, {Theme::Nature, "natural_phenomenon", 1}, {Theme::Nature, "weather", 1},
    {Theme::Nature, "natural_object", 1}, {Theme::Nature, "geological_formation", 1}, {Theme::Nature, "tree", 1},
};

// A theme's senses come from its own lexicographer files as well as from below its roots: what
// lies below "geographic_area" includes a golf course's TEE, and below "food" the vitamins; a
// solver calls neither geography nor food. Themes not named here keep every sense below their
// roots.
struct ThemeFiles {
  Theme theme;
  std::array<int, 3> files;
};
constexpr ThemeFiles kThemeFiles[] = {
    {Theme::Animals, {3, 5, 5}},  // noun.Tops (ANIMAL, CREATURE), noun.animal
    {Theme::Food, {3, 13, 20}}, // noun.food, noun.plant (edible fruit); FOOD itself is a root
    {Theme::Geography, {15, 17, 17}}, // noun.location, noun.object (landforms, waters)
};
// The themes whose sense a word is clued by when it is among the senses players know it by
// (HERB the seasoning rather than the plant, NOODLE the pasta rather than the head): what gives a
// pack its theme words.
constexpr std::array<Theme, 3> kCluedThemes = {Theme::Animals, Theme::Food, Theme::Geography};

// Senses marked with these usage domains (slurs, obscenities, put-downs) keep their lemma out of
// the game altogether, as do glosses that call a word offensive.
constexpr std::array<std::pair<std::string_view, int>, 5> kBannedUsage = {{
    {"ethnic_slur", 1}, {"obscenity", 2}, {"vulgarism", 1}, {"disparagement", 1}, {"profanity", 1}}};
constexpr std::array<std::string_view, 7> kBannedGlossWords = {
    "offensive", "obscene", "vulgar", "slur", "derogatory", "disparaging", "contemptuous"};

// Senses filed under these topics read as jargon to a player ("transducer formed by the
// light-sensitive surface..."), and these usages are dated or brand names: such senses give no
// clue. The lemma stays when another sense can be clued.
constexpr std::array<std::string_view, 34> kJargonTopics = {
    "law", "biology", "physics", "statistics", "chemistry", "computer_science", "mathematics", "genetics",
    "anatomy", "linguistics", "grammar", "medicine", "pathology", "electronics", "physiology", "psychoanalysis",
    "logic", "botany", "zoology", "biochemistry", "pharmacology", "surgery", "immunology", "microbiology",
    "neurology", "psychiatry", "philosophy", "baseball", "football", "cricket", "golf", "basketball", "bowling",
    "military"};
constexpr std::array<std::string_view, 6> kSkippedUsages = {"archaism", "trade_name", "trademark",
                                                            "combining_form", "slang", "plural"};
constexpr std::array<std::string_view, 1> kHomeRegions = {"United_States"};
constexpr std::array<std::string_view, 2> kForeignRegions = {"United_Kingdom", "Britain"};
constexpr std::array<std::string_view, 2> kAbbreviationUsages = {"abbreviation", "acronym"};
constexpr std::array<int, 7> kScowlLevels = {10, 20, 35, 40, 50, 55, 60};
// A phrase must have been met this often in the tagged corpus to be an answer.
constexpr int kPhraseTagCount = 2;
// Crosswordese: words this short, never tagged, with a familiarity under the floor.
constexpr std::size_t kCrosswordeseLength = 4;
constexpr int kCrosswordeseFamiliarity = 6;
// WordNet's lexicographer file of nouns of quantity (noun.quantity): units of measure.
constexpr int kQuantityLexFile = 23;
// Fewer tagged uses than this, in all a word's senses, say nothing of which sense is the familiar one.
constexpr int kRankingTags = 3;
// A harder clue's sense is met at least this share of the main sense's uses: harder, never rarer.
constexpr int kHardSenseShare = 10;
// The scowl level of the rarest word a clue may use (names aside): DOG may not be "a canid".
constexpr int kClueWordLevel = 60;
// Pointers of a synset that make it a central sense.
constexpr int kRichSense = 5;
constexpr int kRichSynonyms = 2;
constexpr std::array<std::string_view, 8> kGrammarLabels = {"quantifier", "determiner", "intensifier", "pronoun",
                                                            "conjunction", "preposition", "article", "a quantifier"};
// Places less familiar than this (mentions in WordNet's glosses) are no answers unless capitals.
constexpr int kPlaceFamiliarity = 5;
// scowl levels of the words everyone uses.
constexpr int kCommonLevel = 20;
// How many times more familiar a base must be than a word of its own spelt like its form.
constexpr int kFormOverWord = 4;
// Slips in WordNet's glosses, mended before a gloss becomes a clue.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kGlossMends = {{
    {" made or wire ", " made of wire "}, {"`", "'"}, {" lungs in by breathing", " lungs by breathing"}}};

// Lower-case a-z words of one scowl list; an empty set when the file is not there.
std::vector<std::string> ReadWordList(const std::filesystem::path& path) {
  std::vector<std::string> words;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || !std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; })) continue;
    words.push_back(line);
  }
  return words;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A listed word, or one built plainly from a listed word: "semiaquatic", "nonmetallic", "saclike".
bool KnownOrBuilt(const std::string& word, const std::unordered_map<std::string, int>& levels) {
  if (levels.count(word) > 0) return true;
  static constexpr std::array<std::string_view, 9> kPrefixes = {"semi", "non", "un", "sub", "multi",
                                                                "pre", "anti", "over", "under"};
  for (auto prefix : kPrefixes)
    if (word.size() >= prefix.size() + 4 && word.starts_with(prefix) && levels.count(word.substr(prefix.size())) > 0)
      return true;
  return word.size() >= 8 && word.ends_with("like") && levels.count(word.substr(0, word.size() - 4)) > 0;
}

// True when every word of a clue is one a solver reads without a dictionary: in scowl's lists up
// to kClueWordLevel (`levels` holds no rarer word). Names (capitalised words) pass; a word the lists lack is a British spelling
// ("grey", "travelled"), jargon ("periapsis", "ketone" stays) or an inflection gone wrong
// ("offsprings", "enoughs").
bool PlainWords(std::string_view clue, const std::unordered_map<std::string, int>& levels,
                const std::unordered_set<std::string>& names, const std::unordered_set<std::string>& british) {
  std::size_t i = 0;
  bool first = true;
  while (i < clue.size()) {
    if (!std::isalpha(static_cast<unsigned char>(clue[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < clue.size() && std::isalpha(static_cast<unsigned char>(clue[end]))) ++end;
    const std::string_view word = clue.substr(i, end - i);
    // A contraction's halves ("doesn't") and single letters are no words to look up.
    const bool contraction = (end < clue.size() && clue[end] == '\'') || (i > 0 && clue[i - 1] == '\'');
    const bool name = !first && word[0] >= 'A' && word[0] <= 'Z';
    const bool opening = first;
    first = false;
    i = end;
    if (contraction || name || word.size() < 3 || word == "Abbr") continue;
    const std::string lowered = LowerCase(word);
    // The opening word is capitalised either way: it passes as a name the lists hold ("Japanese"),
    // unless it is a British spelling ("Grey", the name, is "grey" too).
    if (!KnownOrBuilt(lowered, levels) && !(opening && names.count(lowered) > 0 && british.count(lowered) == 0))
      return false;
  }
  return true;
}

// Capitalised a-z words of one scowl list of names, lower-cased.
std::vector<std::string> ReadNameList(const std::filesystem::path& path) {
  std::vector<std::string> words;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 2 || line[0] < 'A' || line[0] > 'Z') continue;
    if (!std::all_of(line.begin() + 1, line.end(), [](char c) { return c >= 'a' && c <= 'z'; })) continue;
    line[0] = static_cast<char>(line[0] - 'A' + 'a');
    words.push_back(line);
  }
  return words;
}

// The answer's letters in order inside a longer word of the same first letter: GAL in gallon,
// FT in foot.
bool AbbreviatesWord(std::string_view answer, std::string_view word) {
  if (word.size() < answer.size() + 2 || answer.empty() || word[0] != answer[0]) return false;
  std::size_t at = 0;
  for (char c : word)
    if (at < answer.size() && c == answer[at]) ++at;
  return at == answer.size();
}

// Two spellings of one word a letter or two apart (CYDER beside cider, NARWAL beside narwhal).
bool IsVariantSpelling(std::string_view a, std::string_view b) {
  return a != b && a.size() >= 4 && b.size() >= 4 && NearSpelling(a, b);
}

// The digit a sense key gives a synset type: noun 1, verb 2, adjective 3, adverb 4, satellite 5.
char SenseKeyType(char type) {
  switch (type) {
    case 'v': return '2';
    case 'a': return '3';
    case 'r': return '4';
    case 's': return '5';
    default: return '1';
  }
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

template <typename T>
T Number(std::string_view text, int base, const std::string& where) {
  T value{};
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc{} || ptr != text.data() + text.size())
    throw std::runtime_error(where + ": expected a number, found '" + std::string(text) + "'");
  return value;
}

std::ifstream Open(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + path.string() +
                             " (the crossword lexicon needs the Debian package wordnet-base)");
  return in;
}

// Words below a theme's roots and in its files that a solver still would not call on the theme
// (a golf course's TEE and FAIRWAY under geography, a CEMETERY).
bool OffTheme(Theme theme, std::string_view lemma) {
  static const std::unordered_set<std::string_view> kGeography = {
      "aerie", "anthill", "bishopric", "bonanza", "burrow", "camber", "campground", "campsite", "campus",
      "cavity", "cemetery", "chuckhole", "commons", "declension", "declination", "den", "diocese", "dockyard",
      "encampment", "episcopate", "fairground", "fairway", "flume", "formation", "graveyard", "habitat",
      "junkyard", "lair", "lawn", "lot", "medium", "melting_pot", "oilfield", "outpouring", "parts", "patch",
      "piazza", "pit", "place", "plaza", "plot", "pothole", "precinct", "premises", "public_square", "rookery",
      "sandlot", "setting", "site", "slum", "slum_area", "sphere", "tee", "tenderloin", "trusteeship",
      "warren", "wormhole"};
  // Food senses nobody thinks of first: DOPE as a cola, JACK as a jackfruit, MUST as grape juice.
  static const std::unordered_set<std::string_view> kFood = {
      "brat", "dodger", "dope", "eater", "emperor", "gem", "jack", "must", "sack", "souse", "sucker"};
  static const std::unordered_set<std::string_view> kNone;
  const auto& words = theme == Theme::Geography ? kGeography : theme == Theme::Food ? kFood : kNone;
  return words.count(lemma) > 0;
}

std::unordered_map<std::uint32_t, Synset> ReadData(const std::filesystem::path& path) {
  auto in = Open(path);
  std::unordered_map<std::uint32_t, Synset> synsets;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.empty() || line[0] == ' ') continue;  // licence header
    const std::string where = path.string() + ":" + std::to_string(lineNumber);
    const auto bar = line.find(" | ");
    const std::string_view head = std::string_view(line).substr(0, bar);
    const auto t = Tokens(head);
    if (t.size() < 4) throw std::runtime_error(where + ": short synset line");
    Synset s;
    const auto offset = Number<std::uint32_t>(t[0], 10, where);
    s.lexFile = Number<int>(t[1], 10, where);
    s.type = t[2].empty() ? 'n' : t[2][0];
    const auto wordCount = Number<unsigned>(t[3], 16, where);
    std::size_t i = 4;
    for (unsigned w = 0; w < wordCount && i + 1 < t.size(); ++w, i += 2) {
      std::string word(t[i]);
      if (const auto paren = word.find('('); paren != std::string::npos) word.erase(paren);  // adj markers
      s.words.push_back(std::move(word));
      s.lexIds.push_back(Number<int>(t[i + 1], 16, where));
    }
    if (i >= t.size()) throw std::runtime_error(where + ": synset line ends before its pointers");
    const auto pointerCount = Number<unsigned>(t[i++], 10, where);
    s.pointers = static_cast<int>(pointerCount);
    for (unsigned p = 0; p < pointerCount && i + 3 < t.size(); ++p, i += 4) {
      const auto symbol = t[i];
      if (symbol == "@" || symbol == "@i") {
        if (t[i + 2] == "n") s.hypernyms.push_back(Number<std::uint32_t>(t[i + 1], 10, where));
        if (symbol == "@i") s.instance = true;
      } else if (symbol == "&" && s.type == 's') {
        if (s.similarTo == 0) s.similarTo = Number<std::uint32_t>(t[i + 1], 10, where);
      } else if (symbol == ";u") {
        s.usageDomains.push_back(Number<std::uint32_t>(t[i + 1], 10, where));
      } else if (symbol == ";r" && t[i + 2] == "n") {
        s.regionDomains.push_back(Number<std::uint32_t>(t[i + 1], 10, where));
      } else if (symbol == ";c" && t[i + 2] == "n") {
        s.topicDomains.push_back(Number<std::uint32_t>(t[i + 1], 10, where));
      }
    }
    if (bar != std::string::npos) {
      s.gloss = line.substr(bar + 3);
      while (!s.gloss.empty() && (s.gloss.back() == ' ' || s.gloss.back() == '\r')) s.gloss.pop_back();
      for (const auto& [slip, mend] : kGlossMends)
        for (auto at = s.gloss.find(slip); at != std::string::npos; at = s.gloss.find(slip, at + mend.size()))
          s.gloss.replace(at, slip.size(), mend);
    }
    synsets.emplace(offset, std::move(s));
  }
  return synsets;
}

// lemma -> synset offsets in WordNet's sense order.
std::unordered_map<std::string, std::vector<std::uint32_t>> ReadIndex(const std::filesystem::path& path) {
  auto in = Open(path);
  std::unordered_map<std::string, std::vector<std::uint32_t>> index;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.empty() || line[0] == ' ') continue;
    const std::string where = path.string() + ":" + std::to_string(lineNumber);
    const auto t = Tokens(line);
    if (t.size() < 6) throw std::runtime_error(where + ": short index line");
    const auto synsetCount = Number<unsigned>(t[2], 10, where);
    const auto pointerCount = Number<unsigned>(t[3], 10, where);
    const std::size_t first = 4 + pointerCount + 2;
    if (first + synsetCount > t.size()) throw std::runtime_error(where + ": index line lacks synset offsets");
    auto& offsets = index[std::string(t[0])];
    for (unsigned k = 0; k < synsetCount; ++k) offsets.push_back(Number<std::uint32_t>(t[first + k], 10, where));
  }
  return index;
}

bool IsCandidateLemma(std::string_view lemma) {
  if (lemma.size() < kMinAnswerLength || lemma.size() > kMaxAnswerLength) return false;
  return std::all_of(lemma.begin(), lemma.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The words of a phrase lemma ("ice_cream" -> ice, cream); empty for a single word or a phrase
// that cannot be an answer run together (too long, not a-z, opening on a little word: "a_couple_of").
std::vector<std::string> PhraseParts(std::string_view lemma) {
  if (lemma.find('_') == std::string_view::npos) return {};
  std::vector<std::string> parts;
  std::size_t letters = 0;
  std::size_t start = 0;
  while (start <= lemma.size()) {
    const auto end = std::min(lemma.find('_', start), lemma.size());
    parts.emplace_back(lemma.substr(start, end - start));
    letters += end - start;
    start = end + 1;
  }
  static constexpr std::array<std::string_view, 12> kLittle = {"a", "an", "the", "to", "of", "in", "on", "at",
                                                               "as", "by", "be", "for"};
  if (parts.size() > 3 || letters < kMinAnswerLength || letters > kMaxAnswerLength) return {};
  if (std::find(kLittle.begin(), kLittle.end(), parts.front()) != kLittle.end()) return {};
  for (const auto& part : parts)
    if (part.size() < 2 || !std::all_of(part.begin(), part.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return {};
  return parts;
}

bool ContainsBannedWord(std::string_view gloss) {
  std::string lowered(gloss);
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return std::any_of(kBannedGlossWords.begin(), kBannedGlossWords.end(),
                     [&](std::string_view w) { return lowered.find(w) != std::string::npos; });
}

// WordNet's exception list of one part of speech: inflected form -> base forms, read as base ->
// forms.
std::unordered_map<std::string, std::vector<std::string>> ReadExceptions(const std::filesystem::path& path) {
  auto in = Open(path);
  std::unordered_map<std::string, std::vector<std::string>> forms;
  std::string line;
  while (std::getline(in, line)) {
    const auto t = Tokens(line);
    for (std::size_t i = 1; i < t.size(); ++i) forms[std::string(t[i])].emplace_back(t[0]);
  }
  return forms;
}

// Plurals of everyday nouns and the forms of everyday verbs (CATS, SAID, WALKING), each with its
// base's clue made to agree. A form that is a WordNet word of its own (GLASSES, USED) keeps its own
// entry; a form the word lists do not hold is not a word.
void AddInflections(const std::filesystem::path& wordnetDir, std::vector<LexiconEntry>& entries,
                    const std::array<std::unordered_map<std::string, std::vector<std::uint32_t>>, 4>& index,
                    const std::unordered_map<std::string, int>& levels, const std::unordered_set<std::string>& names,
                    const std::unordered_set<std::string>& british, const SuitabilityList& suitability) {
  const auto nounForms = ReadExceptions(wordnetDir / "noun.exc");
  const auto verbForms = ReadExceptions(wordnetDir / "verb.exc");
  const KnownWord known = [&](const std::string& w) { return levels.count(w) > 0; };
  const IrregularForms irregular = [&](const std::string& verb) {
    const auto it = verbForms.find(verb);
    return it == verbForms.end() ? std::vector<std::string>{} : it->second;
  };
  auto isVerb = [&](const std::string& w) { return index[1].count(w) > 0; };
  auto isNoun = [&](const std::string& w) { return index[0].count(w) > 0; };
  auto ownWord = [&](const std::string& w) {
    return std::any_of(index.begin(), index.end(), [&](const auto& i) { return i.count(w) > 0; });
  };
  std::unordered_map<std::string, int> familiarity;
  for (const auto& e : entries) familiarity.emplace(e.answer, e.familiarity);
  std::unordered_set<std::string> answers;
  for (const auto& e : entries) answers.insert(e.answer);
  // MEN is a WordNet word of its own ("the force of workers available"), but a solver knows it as
  // the plural of MAN: a form whose own entry is far less familiar than its base replaces it.
  std::unordered_set<std::string> replaced;
  // EYES is a word of its own too, "opinion or judgment", and MARIA "a dark region ... of the
  // moon": a plural clued as one thing reads wrong. Such an entry gives way to its base's plural
  // (EYES "Organs of sight") when that is a regular one, and is left out when it is not (MARIA
  // would become "Female equine animals").
  std::unordered_map<std::string, const LexiconEntry*> byAnswer;
  for (const auto& e : entries) byAnswer.emplace(e.answer, &e);
  std::unordered_set<std::string> cluedAsOne;
  auto readsAsOne = [&](const std::string& form, const LexiconEntry& base) {
    const auto own = byAnswer.find(form);
    return own != byAnswer.end() && own->second->base.empty() && own->second->pos == 'n' &&
           own->second->familiarity <= base.familiarity && ClueReadsSingular(own->second->clue);
  };

  std::vector<LexiconEntry> added;
  auto add = [&](const LexiconEntry& base, const std::string& form, std::optional<std::string> clue,
                 std::optional<std::string> hardClue, bool irregularPlural = false) {
    if (form.size() < kMinAnswerLength || form.size() > kMaxAnswerLength) return;
    const auto level = levels.find(form);
    if (level == levels.end()) return;
    LexiconEntry entry;
    entry.answer = form;
    for (char& c : entry.answer) c = static_cast<char>(c - 'a' + 'A');
    bool replaces = false;
    if (ownWord(form)) {
      const bool asOne = base.pos == 'n' && readsAsOne(entry.answer, base);
      if (asOne) cluedAsOne.insert(entry.answer);
      if (!clue || irregularPlural) return;
      const auto own = familiarity.find(entry.answer);
      if (own == familiarity.end() || (own->second * kFormOverWord > base.familiarity && !asOne) ||
          replaced.count(entry.answer) > 0)
        return;
      replaces = true;
    } else if (!clue || answers.count(entry.answer) > 0) {
      return;
    }
    if (suitability.Unsuitable(entry.answer)) return;
    auto fair = [&](const std::optional<std::string>& text, char pos) {
      return text && text->size() <= kMaxClueLength && ClueFaults(*text, entry.answer, pos).empty() &&
             !suitability.UnfitGloss(*text) && PlainWords(*text, levels, names, british) &&
             // A plural answer's clue names many: "Hotel providing overnight lodgings" is no INNS.
             !(pos == 'n' && ClueReadsSingular(*text));
    };
    if (!fair(clue, base.pos)) return;
    entry.clue = std::move(*clue);
    entry.pos = base.pos;
    if (fair(hardClue, base.hardPos) && *hardClue != entry.clue) {
      entry.hardClue = std::move(*hardClue);
      entry.hardPos = base.hardPos;
    }
    // Met less often than the word itself, and never before it among equals.
    entry.familiarity = std::max(1, base.familiarity * 2 / 3);
    entry.level = std::max(level->second, base.level);
    entry.tags = base.pos == 'n' ? base.tags : 0;
    entry.base = base.answer;
    answers.insert(entry.answer);
    if (replaces) replaced.insert(entry.answer);
    added.push_back(std::move(entry));
  };
  for (const auto& base : entries) {
    if (!base.base.empty() || base.level > kMasteryLevel) continue;
    std::string lemma = base.answer;
    for (char& c : lemma) c = static_cast<char>(c - 'A' + 'a');
    if (!ownWord(lemma)) continue;  // a phrase run together
    // A fill-in-the-blank holds the base form; it is not carried over.
    auto hard = [&](char pos) { return base.hardPos == pos && base.hardClue.find("___") == std::string::npos; };
    if (base.pos == 'n') {
      std::vector<std::string> plurals;
      const auto listed = nounForms.find(lemma);
      if (listed != nounForms.end()) plurals = listed->second;
      else plurals = {PluralOf(lemma), lemma + "es"};
      for (const auto& plural : plurals)
        if (known(plural)) {
          add(base, plural, PluralClue(base.clue, isNoun), hard('n') ? PluralClue(base.hardClue, isNoun) : std::nullopt,
              listed != nounForms.end() && plural != PluralOf(lemma));
          break;
        }
    } else if (base.pos == 'v') {
      for (const VerbForm form : {VerbForm::ThirdPerson, VerbForm::Past, VerbForm::Ing}) {
        const auto inflected = VerbFormOf(lemma, form, known, irregular);
        if (!inflected) continue;
        add(base, *inflected, InflectVerbClue(base.clue, form, known, irregular, isVerb),
            hard('v') ? InflectVerbClue(base.hardClue, form, known, irregular, isVerb) : std::nullopt);
      }
    }
  }
  std::erase_if(entries, [&](const LexiconEntry& e) { return replaced.count(e.answer) > 0 || cluedAsOne.count(e.answer) > 0; });
  for (auto& e : added) entries.push_back(std::move(e));
}

}  // namespace

std::vector<LexiconEntry> WordNetLexiconBuilder::Build(const std::filesystem::path& wordnetDir,
                                                       const LexiconSources& sources) {
  // Familiarity grades, abbreviations and numerals from scowl.
  const bool graded = !sources.scowlDir.empty();
  std::unordered_map<std::string, int> levels;
  std::unordered_set<std::string> abbreviations, numerals;
  std::unordered_set<std::string> names;    // lower case: "japanese", "paris"
  std::unordered_set<std::string> british;  // British spellings: "grey", "colour"
  if (graded) {
    if (!std::filesystem::exists(sources.scowlDir / "english-words.50"))
      throw std::runtime_error("cannot read " + (sources.scowlDir / "english-words.50").string() +
                               " (the crossword lexicon needs the Debian package scowl)");
    for (int level : kScowlLevels)
      for (std::string_view list : {"english-words.", "american-words."})
        for (auto& word : ReadWordList(sources.scowlDir / (std::string(list) + std::to_string(level)))) {
          auto [it, fresh] = levels.emplace(std::move(word), level);
          if (!fresh) it->second = std::min(it->second, level);
        }
    for (const auto& file : std::filesystem::directory_iterator(sources.scowlDir)) {
      const std::string name = file.path().filename().string();
      if (name.starts_with("english-abbreviations."))
        for (auto& word : ReadWordList(file.path())) abbreviations.insert(std::move(word));
      if (name.starts_with("british-words.")) {
        int level = 0;
        const std::string suffix = name.substr(14);
        const auto [ptr, ec] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), level);
        if (ec == std::errc{} && ptr == suffix.data() + suffix.size() && level <= kClueWordLevel)
          for (auto& word : ReadWordList(file.path())) british.insert(std::move(word));
      }
      for (std::string_view list : {"english-upper.", "american-upper.", "english-proper-names.", "american-proper-names."})
        if (name.starts_with(list)) {
          int level = 0;
          const std::string suffix = name.substr(list.size());
          const auto [ptr, ec] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), level);
          if (ec != std::errc{} || ptr != suffix.data() + suffix.size() || level > kClueWordLevel) continue;
          for (auto& word : ReadNameList(file.path())) names.insert(std::move(word));
        }
      if (name.starts_with("special-roman-numerals."))
        for (auto& word : ReadWordList(file.path())) numerals.insert(std::move(word));
    }
  }
  const SuitabilityList suitability =
      sources.unsuitableFile.empty() ? SuitabilityList{} : SuitabilityList::Read(sources.unsuitableFile);
  auto levelOf = [&](const std::string& word) {
    const auto it = levels.find(word);
    return it == levels.end() ? 0 : it->second;
  };

  std::array<std::unordered_map<std::uint32_t, Synset>, 4> data;
  std::array<std::unordered_map<std::string, std::vector<std::uint32_t>>, 4> index;
  for (std::size_t p = 0; p < 4; ++p) {
    data[p] = ReadData(wordnetDir / ("data." + std::string(kPosFiles[p])));
    index[p] = ReadIndex(wordnetDir / ("index." + std::string(kPosFiles[p])));
  }

  // Tagged-sense counts: how often each sense was met in the sense-tagged corpus, by the synset
  // its sense key names ("several%5:00:00:some:00" is the "indefinite number" sense). The sense
  // number on each line is the fallback only: the list was numbered against another release of
  // WordNet, and for several hundred words its numbers point at the wrong sense (SEVERAL's 112
  // uses went to "distinct and individual").
  std::unordered_map<std::string, std::uint32_t> senseKeys;  // "lemma%5:00:00:some:00" -> offset
  for (std::size_t p = 0; p < 4; ++p)
    for (const auto& [offset, synset] : data[p]) {
      std::string head = ":";
      if (synset.type == 's') {
        const auto h = data[p].find(synset.similarTo);
        if (h == data[p].end() || h->second.words.empty()) continue;
        head = LowerCase(h->second.words.front()) + ":" + TwoDigits(h->second.lexIds.front());
      }
      const char type = SenseKeyType(synset.type);
      for (std::size_t w = 0; w < synset.words.size(); ++w)
        senseKeys.emplace(LowerCase(synset.words[w]) + "%" + type + ":" + TwoDigits(synset.lexFile) + ":" +
                              TwoDigits(synset.lexIds[w]) + ":" + head,
                          offset);
    }
  std::unordered_map<std::string, int> tagCounts;  // "lemma/pos/offset"
  {
    const auto path = wordnetDir / "cntlist.rev";
    auto in = Open(path);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
      ++lineNumber;
      const auto t = Tokens(line);
      if (t.size() < 3) continue;
      const auto percent = t[0].find('%');
      if (percent == std::string_view::npos || percent + 1 >= t[0].size()) continue;
      // Sense keys read lemma%T:..., T the synset type 1-5 (noun, verb, adjective, adverb, satellite).
      const char type = t[0][percent + 1];
      if (type < '1' || type > '5') continue;
      const int pos = PosIndex("nvars"[type - '1']);
      const std::string where = path.string() + ":" + std::to_string(lineNumber);
      const auto sense = Number<int>(t[1], 10, where);
      const auto count = Number<int>(t[2], 10, where);
      const std::string lemma(t[0].substr(0, percent));
      // A satellite's key names its head as WordNet writes it in the index: "some(a)".
      std::string key(t[0]);
      for (auto open = key.find('('); open != std::string::npos; open = key.find('(')) {
        const auto close = key.find(')', open);
        if (close == std::string::npos) break;
        key.erase(open, close - open + 1);
      }
      std::uint32_t offset = 0;
      if (const auto it = senseKeys.find(key); it != senseKeys.end()) {
        offset = it->second;
      } else if (const auto byNumber = index[static_cast<std::size_t>(pos)].find(lemma);
                 byNumber != index[static_cast<std::size_t>(pos)].end() && sense >= 1 &&
                 static_cast<std::size_t>(sense) <= byNumber->second.size()) {
        offset = byNumber->second[static_cast<std::size_t>(sense - 1)];
      } else {
        continue;
      }
      tagCounts[lemma + "/" + std::to_string(pos) + "/" + std::to_string(offset)] += count;
    }
  }

  auto senseOffset = [&](std::string_view lemma, int sense) -> std::uint32_t {
    const auto it = index[0].find(std::string(lemma));
    if (it == index[0].end() || sense < 1 || static_cast<std::size_t>(sense) > it->second.size())
      throw std::runtime_error("WordNet in " + wordnetDir.string() + " lacks the noun '" + std::string(lemma) +
                               "' sense " + std::to_string(sense) + "; is it WordNet 3?");
    return it->second[static_cast<std::size_t>(sense - 1)];
  };

  std::unordered_map<std::uint32_t, std::uint8_t> rootTags;
  for (const auto& root : kThemeRoots) rootTags[senseOffset(root.lemma, root.sense)] |= ThemeBit(root.theme);
  std::unordered_set<std::uint32_t> bannedDomains;
  for (const auto& [lemma, sense] : kBannedUsage) bannedDomains.insert(senseOffset(lemma, sense));
  // Domains are matched by the first word of the domain's synset, so every sense of "medicine" counts.
  auto domainNamed = [&](std::uint32_t offset, auto list) {
    const auto it = data[0].find(offset);
    if (it == data[0].end() || it->second.words.empty()) return false;
    const std::string& name = it->second.words.front();
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  auto unfitSense = [&](const Synset& synset) {
    for (auto d : synset.topicDomains)
      if (domainNamed(d, kJargonTopics)) return true;
    for (auto d : synset.usageDomains)
      if (domainNamed(d, kSkippedUsages) || domainNamed(d, kForeignRegions)) return true;
    // A sense of one region's English (DOSS, British for sleeping rough) reads as a foreign word
    // to the game's US players; the United States' own senses stay.
    for (auto d : synset.regionDomains)
      if (!domainNamed(d, kHomeRegions)) return true;
    // A gloss that opens with its field, "(physical chemistry) a sample of matter ...".
    if (synset.gloss.starts_with("(")) {
      const std::string label = synset.gloss.substr(1, synset.gloss.find(')'));
      if (label.find("Brit") != std::string::npos || label.find("Scot") != std::string::npos ||
          label.find("Australia") != std::string::npos)
        return true;
      for (auto topic : kJargonTopics) {
        std::string words(topic);
        std::replace(words.begin(), words.end(), '_', ' ');
        if (label.find(words) != std::string::npos) return true;
      }
    }
    return false;
  };

  // Theme bits of a noun synset: its own root bits and those of everything above it.
  std::unordered_map<std::uint32_t, std::uint8_t> tagMemo;
  std::function<std::uint8_t(std::uint32_t, int)> nounTags = [&](std::uint32_t offset, int depth) -> std::uint8_t {
    if (auto it = tagMemo.find(offset); it != tagMemo.end()) return it->second;
    std::uint8_t tags = 0;
    if (auto it = rootTags.find(offset); it != rootTags.end()) tags = it->second;
    if (depth < 40)
      if (auto it = data[0].find(offset); it != data[0].end())
        for (auto up : it->second.hypernyms) tags = static_cast<std::uint8_t>(tags | nounTags(up, depth + 1));
    tagMemo[offset] = tags;
    return tags;
  };
  // ... kept only for themes whose lexicographer files hold the synset, and for words a solver
  // would put on the theme.
  auto themeTags = [&](std::uint32_t offset, const std::string& lemma) -> std::uint8_t {
    auto tags = nounTags(offset, 0);
    const auto it = data[0].find(offset);
    for (const auto& [theme, files] : kThemeFiles)
      if (it == data[0].end() || std::find(files.begin(), files.end(), it->second.lexFile) == files.end() ||
          OffTheme(theme, lemma))
        tags = static_cast<std::uint8_t>(tags & ~ThemeBit(theme));
    return tags;
  };

  // How often each word is used in the glosses and examples of the whole database: WordNet's
  // own few million words of running text, and the one frequency list it has. Sense counts alone
  // cannot tell GIRAFFE (used 8 times) from GNATHOSTOME (never): both were met once or not at all
  // in the tagged corpus.
  std::unordered_map<std::string, int> glossUses;
  for (const auto& synsets : data)
    for (const auto& [offset, synset] : synsets) {
      const std::string& gloss = synset.gloss;
      for (std::size_t i = 0; i < gloss.size();) {
        if (!std::isalpha(static_cast<unsigned char>(gloss[i]))) {
          ++i;
          continue;
        }
        std::size_t end = i;
        std::string word;
        while (end < gloss.size() && std::isalpha(static_cast<unsigned char>(gloss[end])))
          word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(gloss[end++]))));
        if (word.size() >= kMinAnswerLength) ++glossUses[word];
        i = end;
      }
    }
  // A word is used in its plural too ("giraffes", "foxes", "ponies"); only the plural its ending
  // takes, or GAM would be credited with every "games".
  auto usesOf = [&](const std::string& lemma) {
    auto count = [&](const std::string& word) {
      const auto it = glossUses.find(word);
      return it == glossUses.end() ? 0 : it->second;
    };
    auto endsWith = [&](std::string_view tail) { return lemma.ends_with(tail); };
    const bool sibilant = endsWith("s") || endsWith("x") || endsWith("z") || endsWith("ch") || endsWith("sh");
    const bool consonantY = lemma.size() > 2 && lemma.back() == 'y' &&
                            std::string_view("aeiou").find(lemma[lemma.size() - 2]) == std::string_view::npos;
    const std::string plural = sibilant     ? lemma + "es"
                               : consonantY ? lemma.substr(0, lemma.size() - 1) + "ies"
                                            : lemma + "s";
    // A plural that is a word of its own ("species" beside "specie") says nothing of the lemma.
    const bool ownWord = std::any_of(index.begin(), index.end(), [&](const auto& i) { return i.count(plural) > 0; });
    return count(lemma) + (ownWord ? 0 : count(plural));
  };

  // Phrases run together (ICECREAM, BRINGABOUT) are answers when every word of them is an
  // everyday word and the phrase itself was met in the tagged corpus more than once.
  std::unordered_map<std::string, int> lemmaTags;
  for (const auto& [key, count] : tagCounts) lemmaTags[key.substr(0, key.find('/'))] += count;
  auto phraseLevel = [&](const std::vector<std::string>& parts) {
    int level = 0;
    for (const auto& part : parts) {
      const int partLevel = levelOf(part);
      if (partLevel == 0 || partLevel > kEverydayLevel || suitability.Unsuitable(part)) return 0;
      level = std::max(level, partLevel);
    }
    return level;
  };
  std::unordered_set<std::string> lemmas;
  for (const auto& posIndex : index)
    for (const auto& [lemma, offsets] : posIndex) {
      if (IsCandidateLemma(lemma)) {
        lemmas.insert(lemma);
      } else if (graded) {
        const auto parts = PhraseParts(lemma);
        const auto tags = lemmaTags.find(lemma);
        if (!parts.empty() && tags != lemmaTags.end() && tags->second >= kPhraseTagCount && phraseLevel(parts) > 0)
          lemmas.insert(lemma);
      }
    }

  std::vector<LexiconEntry> entries;
  entries.reserve(lemmas.size());
  for (const auto& lemma : lemmas) {
    const auto parts = PhraseParts(lemma);
    std::string joined;
    for (char c : lemma)
      if (c != '_') joined += c;
    const int level = !graded ? 0 : parts.empty() ? levelOf(lemma) : phraseLevel(parts);
    if (graded && level == 0) continue;
    if (suitability.Unsuitable(joined)) continue;
    std::vector<Sense> senses;
    bool banned = false;
    for (int p = 0; p < 4 && !banned; ++p) {
      const auto it = index[static_cast<std::size_t>(p)].find(lemma);
      if (it == index[static_cast<std::size_t>(p)].end()) continue;
      for (std::size_t k = 0; k < it->second.size(); ++k) {
        const auto offset = it->second[k];
        const auto& synsets = data[static_cast<std::size_t>(p)];
        const auto s = synsets.find(offset);
        if (s == synsets.end()) continue;
        for (auto d : s->second.usageDomains) banned = banned || bannedDomains.count(d) > 0;
        banned = banned || ContainsBannedWord(s->second.gloss);
        const int number = static_cast<int>(k + 1);
        const auto count = tagCounts.find(lemma + "/" + std::to_string(p) + "/" + std::to_string(offset));
        // Everyday words sharing the sense: ARREST, COLLAR and NAIL beside NAB.
        int everydaySynonyms = 0;
        for (const auto& word : s->second.words) {
          const int wordLevel = levelOf(word);
          everydaySynonyms += word != lemma && wordLevel > 0 && wordLevel <= kEverydayLevel ? 1 : 0;
        }
        const bool headed = !s->second.words.empty() && LowerCase(s->second.words.front()) == lemma;
        senses.push_back({p, offset, number, count == tagCounts.end() ? 0 : count->second, s->second.pointers,
                          everydaySynonyms, headed});
      }
    }
    if (banned || senses.empty()) continue;

    LexiconEntry entry;
    entry.level = level;
    entry.answer = joined;
    for (char& c : entry.answer) c = static_cast<char>(c - 'a' + 'A');
    for (const auto& sense : senses) entry.familiarity += sense.tagCount + 1;
    entry.familiarity += usesOf(lemma);
    // A short word no sense of which the tagged corpus ever met, and hardly used in WordNet's own
    // text, is crosswordese (LEA, ERG, AERY, ZEBU): a solver meets it only in crosswords.
    const bool tagged = std::any_of(senses.begin(), senses.end(), [](const Sense& s) { return s.tagCount > 0; });
    if (graded && !tagged && entry.answer.size() <= kCrosswordeseLength && level >= kEverydayLevel &&
        entry.familiarity < kCrosswordeseFamiliarity)
      continue;

    // A use or two in the tagged corpus ranks no sense: GEM's one tagged use is "art highly prized
    // for its beauty", ENTRANT's a commodity entering a market.
    int mostTags = 0;
    for (const auto& sense : senses) mostTags = std::max(mostTags, sense.tagCount);
    const bool ranked = mostTags >= kRankingTags;
    std::stable_sort(senses.begin(), senses.end(), [ranked](const Sense& a, const Sense& b) {
      if (ranked && a.tagCount != b.tagCount) return a.tagCount > b.tagCount;
      // Senses the corpus met as often keep WordNet's order, except that a rich one (a concept
      // with kinds, parts and relatives, or one many words share) goes first: BEAVER the animal
      // before "a full beard", LEA the pasture before a unit of yarn, NAB as arrest before tagging
      // a base runner, SAP as deplete before "excavate the earth beneath".
      if (a.pos == b.pos) {
        // A sense the lemma only shares under another name (LARK for the meadowlark and the pipit)
        // comes after the ones it names itself, unless everyday words share it too (NAB beside
        // arrest and collar).
        auto key = [](const Sense& s) {
          return s.number - (s.pointers >= kRichSense ? 100 : 0) - (s.synonyms >= kRichSynonyms ? 50 : 0) +
                 (s.headed ? 0 : 120);
        };
        if (key(a) != key(b)) return key(a) < key(b);
      }
      if (a.pos != b.pos) return a.pos < b.pos;
      return a.number < b.number;
    });
    // The clue of a sense, or none for a proper-noun sense (an instance such as a city, or a lemma
    // written with a capital: "Mars" the god beside "mars" the verb).
    auto clueOf = [&](const Sense& sense) -> std::optional<std::string> {
      const auto& synset = data[static_cast<std::size_t>(sense.pos)].at(sense.offset);
      if (synset.instance) return std::nullopt;
      const auto written = std::find_if(synset.words.begin(), synset.words.end(), [&](const std::string& w) {
        if (w.size() != lemma.size()) return false;
        for (std::size_t i = 0; i < w.size(); ++i)
          if ((w[i] >= 'A' && w[i] <= 'Z' ? static_cast<char>(w[i] - 'A' + 'a') : w[i]) != lemma[i]) return false;
        return true;
      });
      if (written == synset.words.end() || *written != lemma) return std::nullopt;
      if (unfitSense(synset) || suitability.RareSense(lemma, synset.gloss)) return std::nullopt;
      // A grammarian's label ("quantifier" for ALL) is no definition a solver works from.
      for (std::string_view label : kGrammarLabels)
        if (synset.gloss.starts_with(label)) return std::nullopt;
      if (suitability.UnfitGloss(synset.gloss)) return std::nullopt;
      // A Roman numeral is clued as one: "Three in Roman numerals" for III.
      if (numerals.count(lemma) > 0) {
        const bool counted = std::any_of(synset.words.begin(), synset.words.end(), [](const std::string& w) {
          return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
        });
        if (!counted) return std::nullopt;
        for (const std::string& other : synset.words)
          if (other.size() >= 3 && other != lemma &&
              std::all_of(other.begin(), other.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; })) {
            std::string clue = other;
            std::replace(clue.begin(), clue.end(), '_', ' ');
            clue[0] = static_cast<char>(clue[0] - 'a' + 'A');
            return clue + " in Roman numerals";
          }
        return std::nullopt;
      }
      // An abbreviated sense says so: "Unit of capacity (Abbr.)" for GAL as a gallon.
      bool abbreviated = false;
      for (auto d : synset.usageDomains) abbreviated = abbreviated || domainNamed(d, kAbbreviationUsages);
      for (const std::string& other : synset.words) {
        // GAL beside gallon, FT beside foot: a short form of a word the same sense holds.
        // Not a compound: RAIN beside rainfall is a word of its own.
        // SLED beside sledge, COWL beside cowling are words of their own: four letters abbreviate
        // only a much longer word.
        // DAD beside daddy is no short form either: the letters cut off make a syllable at least.
        // Longer answers are words of their own (PRETEEN beside preteenager).
        const bool shortForm = lemma.size() <= 3 && other.size() >= lemma.size() + 3 &&
                               other.starts_with(lemma) &&
                               std::all_of(other.begin(), other.end(), [](char c) { return c >= 'a' && c <= 'z'; }) &&
                               levels.count(other.substr(lemma.size())) == 0;
        // A word of the commonest lists (DAD beside daddy) is a word, not a short form; so is an
        // everyday clipping in the sense WordNet lists first (GYM, LAB, VET), where GAL as a gallon
        // comes after "a young woman" and is a short form.
        // Units are the exception: GAL for a gallon, FT for a foot are written short forms.
        const bool unit = sense.pos == 0 && synset.lexFile == kQuantityLexFile;
        const bool common =
            level > 0 && (level <= kCommonLevel || (level <= kEverydayLevel && sense.number == 1 && !unit));
        abbreviated = abbreviated || (!common && (shortForm || (abbreviations.count(lemma) > 0 && AbbreviatesWord(lemma, other))));
      }
      const char pos = kPosLetters[static_cast<std::size_t>(sense.pos)];
      // Every clue keeps the clue rules the quality check holds crosswords to.
      auto signal = [&](std::string clue) -> std::optional<std::string> {
        if (abbreviated) clue += " (Abbr.)";
        if (clue.size() > kMaxClueLength || !ClueFaults(clue, entry.answer, pos).empty()) return std::nullopt;
        if (graded && !PlainWords(clue, levels, names, british)) return std::nullopt;
        if (suitability.UnfitGloss(clue)) return std::nullopt;  // a synonym such as "Insulting"
        // A phrase's clue names none of its words ("frozen dessert containing cream" for ICECREAM).
        for (const auto& part : parts)
          if (part.size() >= kMinAnswerLength && ClueRevealsAnswer(clue, part)) return std::nullopt;
        return clue;
      };
      // A rare spelling of the synset's own headword: the player knows the other one.
      if (sense.tagCount == 0 && written != synset.words.begin() && IsVariantSpelling(lemma, synset.words.front()))
        return std::nullopt;
      if (auto clue = ClueFromGloss(synset.gloss, entry.answer, sense.pos == 0))
        if (auto fair = signal(*clue)) return fair;
      // A gloss that cannot be cut cleanly still leaves the synset's synonyms, the classic
      // one-word clue: "Epoch" for ERA, "Dike" for DAM.
      for (const std::string& other : synset.words) {
        if (other.size() < 4 || other == lemma || IsVariantSpelling(lemma, other)) continue;
        if (!std::all_of(other.begin(), other.end(), [](char c) { return c >= 'a' && c <= 'z'; })) continue;
        // A synonym helps only when it is the commoner word.
        // (MICA is no clearer as "Isinglass", both of one level; ERA as "Epoch" is.)
        if (graded && (levelOf(other) == 0 || (levelOf(other) >= level && levelOf(other) > kCommonLevel) ||
                       levelOf(other) > level))
          continue;
        if (suitability.Unsuitable(other)) continue;
        // ... and when this sense is the one players know the synonym by ("Flag" is no clue for
        // IRIS the plant).
        const auto& otherSenses = index[static_cast<std::size_t>(sense.pos)];
        if (const auto it = otherSenses.find(other); it == otherSenses.end() || it->second.front() != sense.offset)
          continue;
        std::string clue = other;
        clue[0] = static_cast<char>(clue[0] - 'a' + 'A');
        if (!ClueRevealsAnswer(clue, entry.answer) && !ClueRevealsAnswer(lemma, other))
          if (auto fair = signal(clue)) return fair;
      }
      return std::nullopt;
    };
    // The main clue must be a sense players know the word by: when the familiar senses cannot be
    // clued, a rare one ("someone who contracts to receive and pay" for READER) would mislead, and
    // the word is left out.
    const int bestCount = senses.front().tagCount;
    // A word whose familiar sense is unfit ("sexual", "excrement") is left out whatever its
    // other senses.
    bool unfitWord = false;
    for (std::size_t i = 0; i < senses.size() && senses[i].tagCount * 4 >= bestCount && !unfitWord; ++i)
      unfitWord = suitability.UnfitGloss(data[static_cast<std::size_t>(senses[i].pos)].at(senses[i].offset).gloss);
    if (unfitWord) continue;
    std::size_t clueSense = senses.size();
    // Among those senses, one on a pack's theme goes first.
    // Only a sense the corpus met or WordNet lists first (CHATTERER and SITTER stay people, not
    // birds), except food: what a word names on the table is known to all (LIME, STEW, TOAST).
    auto onClueTheme = [&](const Sense& sense, bool anySense) {
      if (sense.pos != 0) return false;
      const auto tags = themeTags(sense.offset, lemma);
      if (!anySense && sense.tagCount == 0 && sense.number != 1) return (tags & ThemeBit(Theme::Food)) != 0;
      return std::any_of(kCluedThemes.begin(), kCluedThemes.end(), [&](Theme t) { return (tags & ThemeBit(t)) != 0; });
    };
    // (A word clued on a theme already keeps its clue: LARK the Old World bird.)
    for (std::size_t i = 0; i < senses.size() && senses[i].tagCount * 4 >= bestCount && clueSense == senses.size(); ++i)
      if (auto clue = clueOf(senses[i])) {
        entry.clue = std::move(*clue);
        clueSense = i;
      }
    if (clueSense != senses.size() && !onClueTheme(senses[clueSense], true))
      for (std::size_t i = 0; i < senses.size() && senses[i].tagCount * 4 >= bestCount; ++i)
        if (i != clueSense && onClueTheme(senses[i], false))
          if (auto clue = clueOf(senses[i])) {
            entry.clue = std::move(*clue);
            clueSense = i;
            break;
          }
    if (clueSense == senses.size()) continue;
    entry.pos = kPosLetters[static_cast<std::size_t>(senses[clueSense].pos)];
    // The harder clue is less direct, never rarer: the next sense players meet (one the tagged
    // corpus has seen), else a fill-in-the-blank from an example of a familiar sense.
    for (std::size_t i = clueSense + 1; i < senses.size() && senses[i].tagCount > 0 &&
                                        senses[i].tagCount * kHardSenseShare >= senses[clueSense].tagCount;
         ++i)
      if (auto clue = clueOf(senses[i]); clue && *clue != entry.clue) {
        entry.hardClue = std::move(*clue);
        entry.hardPos = kPosLetters[static_cast<std::size_t>(senses[i].pos)];
        break;
      }
    for (std::size_t i = 0; i < senses.size() && entry.hardClue.empty() && senses[i].tagCount * 4 >= bestCount; ++i) {
      const auto& synset = data[static_cast<std::size_t>(senses[i].pos)].at(senses[i].offset);
      if (synset.instance || unfitSense(synset) || suitability.UnfitGloss(synset.gloss) ||
          suitability.RareSense(lemma, synset.gloss))
        continue;
      if (auto blank = BlankFromExample(synset.gloss, lemma)) {
        entry.hardClue = std::move(*blank);
        entry.hardPos = kPosLetters[static_cast<std::size_t>(senses[i].pos)];
      }
    }
    if (senses[clueSense].pos == 0) entry.tags = themeTags(senses[clueSense].offset, lemma);
    entries.push_back(std::move(entry));
  }

  if (graded) AddInflections(wordnetDir, entries, index, levels, names, british, suitability);

  // Places with names of their own (PERU, NILE, OSLO, ASIA): the geography a solver knows first.
  // A name is an answer when scowl's lists of capitalised words hold it at the everyday level,
  // WordNet's first sense of it is a place (an instance of a country, city, river, ...) and its
  // gloss makes a clue ("A republic in western South America"). They are never inflected.
  if (graded) {
    std::unordered_map<std::string, int> nameLevels;  // "peru" -> 50
    for (int level : kScowlLevels)
      for (std::string_view list : {"english-upper.", "american-upper."}) {
        std::ifstream in(sources.scowlDir / (std::string(list) + std::to_string(level)), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
          if (!line.empty() && line.back() == '\r') line.pop_back();
          if (line.size() < kMinAnswerLength || line[0] < 'A' || line[0] > 'Z' ||
              !std::all_of(line.begin() + 1, line.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            continue;
          line[0] = static_cast<char>(line[0] - 'A' + 'a');
          auto [it, fresh] = nameLevels.emplace(line, level);
          if (!fresh) it->second = std::min(it->second, level);
        }
      }
    std::unordered_set<std::string> taken;
    for (const auto& e : entries) taken.insert(e.answer);
    for (const auto& [name, level] : nameLevels) {
      if (level > kEverydayLevel || suitability.Unsuitable(name)) continue;
      const auto it = index[0].find(name);
      if (it == index[0].end()) continue;
      const auto& synset = data[0].at(it->second.front());
      if (!synset.instance) continue;
      const auto tags = themeTags(it->second.front(), name);
      if ((tags & ThemeBit(Theme::Geography)) == 0 || unfitSense(synset) || ContainsBannedWord(synset.gloss)) continue;
      LexiconEntry entry;
      entry.answer = name;
      for (char& c : entry.answer) c = static_cast<char>(c - 'a' + 'A');
      if (entry.answer.size() > kMaxAnswerLength || taken.count(entry.answer) > 0) continue;
      const auto clue = ClueFromGloss(synset.gloss, entry.answer, true);
      if (!clue || clue->size() > kMaxClueLength || !ClueFaults(*clue, entry.answer, 'n').empty()) continue;
      entry.clue = *clue;
      entry.pos = 'n';
      entry.level = level;
      entry.tags = tags;
      const auto count = tagCounts.find(name + "/0/1");
      entry.familiarity = 1 + (count == tagCounts.end() ? 0 : count->second) + usesOf(name);
      // scowl puts most names at one level: the places WordNet's own glosses hardly mention (UFA,
      // TAEGU, ADANA) are left out, capitals stay (OSLO is mentioned once).
      if (entry.familiarity < kPlaceFamiliarity && synset.gloss.find("capital") == std::string::npos) continue;
      taken.insert(entry.answer);
      entries.push_back(std::move(entry));
    }
  }

  std::sort(entries.begin(), entries.end(), [](const LexiconEntry& a, const LexiconEntry& b) {
    if (a.familiarity != b.familiarity) return a.familiarity > b.familiarity;
    return a.answer < b.answer;
  });
  return entries;
}

}  // namespace cw
