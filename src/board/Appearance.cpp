/*
 * Builds the three palettes and answers the questions screens ask of them: which palette or text
 * size a stored name means, what a normal-look colour becomes, and how well a text reads on its
 * fill. Each palette starts from the defaults in GamePalette and overrides some fields. Screens
 * drawn in normal-look colours are repainted by lookup in the palette's own tables, where a colour
 * with no entry is kept. TextPairs runs the same lookups and flattens veils with Over, because the
 * contrast formula ignores alpha. Apart from the palettes, built once on first use, no state is
 * kept.
 */
#include "board/Appearance.h"

#include <algorithm>
#include <cmath>

#include "board/ScreenLook.h"

namespace cw {

namespace {

// The position of a name in the array is cast straight to the enum, so the array and the enum must
// list their values in the same order: "dark" at index 1 becomes PaletteId::Dark. The match is
// exact, case included.
template <typename E, std::size_t N>
E FromName(const std::array<std::string_view, N>& names, std::string_view name, E fallback) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return fallback;
}

// Its repaint tables stay empty, so ScreenFill and ScreenInk hand back the colour they were given.
GamePalette MakeNormal() { return GamePalette{}; }

GamePalette MakeDark() {
  // Fields not assigned below keep their normal value, coinsFill for one.
  GamePalette p;
  p.background = Color::Rgb(0x121826);
  p.buttonFill = Color::Rgba(0xFFFFFF1F);
  p.barText = Color::Rgb(0xF1F4FA);
  p.clueBarFill = Color::Rgb(0x243047);
  p.clueText = Color::Rgb(0xF1F4FA);
  p.counterFill = Color::Rgb(0x12784F);
  TileLook& t = p.tiles;
  t.selectedColor = Color::Rgb(0xF2B33D);
  t.highlightedColor = Color::Rgb(0x284B73);
  t.activeColor = Color::Rgb(0x2A3346);
  t.notActiveColor = Color::Rgb(0x0A0D14);
  t.regularTextColor = Color::Rgb(0xF1F4FA);
  t.wrongTextColor = Color::Rgb(0xFFB4AB);
  t.pencilTextColor = Color::Rgb(0xB4BFD3);
  t.numberColor = Color::Rgb(0xBAC4D6);
  t.selectedRegularTextColor = Color::Rgb(0x1B2440);
  t.selectedWrongTextColor = Color::Rgb(0x8E1B10);
  t.selectedPencilTextColor = Color::Rgb(0x4F4020);
  t.selectedNumberColor = Color::Rgb(0x3A2A00);
  t.markerColor = Color::Rgb(0x66BB6A);
  t.specialColor = Color::Rgb(0xFFB300);
  t.shadowTint = Color::Rgb(0x6A7384);
  KeyboardLook& k = p.keyboard;
  k.panel = Color::Rgb(0x0B0F17);
  k.keyFace = Color::Rgb(0x2A3346);
  k.keyHeld = Color::Rgb(0x3A465E);
  k.ink = Color::Rgb(0xF1F4FA);
  p.listFill = Color::Rgba(0xFFFFFF14);
  p.listTitle = Color::Rgb(0xF1F4FA);
  p.listRow = Color::Rgb(0x1E2533);
  p.listRowText = Color::Rgb(0xF1F4FA);
  // This row stays a light yellow, so listCurrentText can keep its dark default. A dark fill here
  // would need that field set as well.
  p.listCurrent = Color::Rgb(0xF2B33D);
  p.listCrossing = Color::Rgb(0x284B73);
  p.listCrossingText = Color::Rgb(0xF1F4FA);
  p.cardFill = Color::Rgb(0x1E2533);
  p.cardText = Color::Rgb(0xF1F4FA);
  p.cardMutedText = Color::Rgb(0xAEB8CC);
  p.cardAccentText = Color::Rgb(0x8AB4FF);
  p.cardDangerText = Color::Rgb(0xFF8A80);
  p.cardSeparator = Color::Rgb(0x2E3647);
  // The left colours are those of the normal look, the right ones their replacements. Some
  // replacements are read from p, so background, cardFill and cardSeparator must be assigned
  // before this point. Lookup takes the first match, so a second entry for the same colour would
  // have no effect.
  p.screenFills = {
      {look::kBackground, p.background},  // the screens' backdrop
      {Color::Rgb(0x0E2F66), Color::Rgb(0x0B0F17)},  // the home's bottom bar
      {Color::White(), p.cardFill},                // cards, popups, cells
      {look::kRowFill, Color::Rgb(0x273042)},  // rows
      {Color::Rgb(0xEEF1F7), Color::Rgb(0x273042)},
      {Color::Rgb(0xE8EEFB), Color::Rgb(0x273042)},
      {Color::Rgb(0xE6E9F0), p.cardSeparator},       // separators, locked cells
      {Color::Rgb(0xD5DCEA), Color::Rgb(0x3A4458)},  // progress tracks
      {Color::Rgb(0xC9CED9), Color::Rgb(0x3A4458)},
      {Color::Rgb(0xFFF1D6), Color::Rgb(0x3D3320)},  // gift cards
      {Color::Rgb(0xF3D6D8), Color::Rgb(0x4A2A2E)},  // missed days
  };
  // Several normal inks may share one replacement, as the reds do here. The card text colours are
  // copied now, so a later change to them would not reach this table.
  p.screenInks = {
      {look::kInk, p.cardText},
      {look::kMutedInk, p.cardMutedText},
      {Color::Rgb(0x6B7390), p.cardMutedText},
      {look::kAccent, p.cardAccentText},
      {look::kGreen, Color::Rgb(0x5FD39F)},
      {look::kPurple, Color::Rgb(0xB9A2FF)},
      {Color::Rgb(0xC62828), p.cardDangerText},
      {Color::Rgb(0xE5484D), p.cardDangerText},
  };
  p.screenSprites = {{"close", "close_light"}, {"star_empty", "star_empty_dark"}};
  return p;
}

// Okabe and Ito's colours where hue still helps, with every state also a step of lightness and a
// shape: the cursor a dark violet (lighter than the block cells) with a yellow frame, the current
// word light blue with a bar, wrong letters a burnt orange, lighter than the ink, with a slash,
// special words an orange rim with a star.
GamePalette MakeColourBlind() {
  GamePalette p;
  TileLook& t = p.tiles;
  t.selectedColor = Color::Rgb(0x6A3D9A);
  t.highlightedColor = Color::Rgb(0xA8D4F5);
  t.activeColor = Color::White();
  t.regularTextColor = Color::Rgb(0x101820);
  t.wrongTextColor = Color::Rgb(0x963600);
  t.pencilTextColor = Color::Rgb(0x4A5468);
  t.numberColor = Color::Rgb(0x3B4660);
  t.selectedRegularTextColor = Color::White();
  t.selectedWrongTextColor = Color::Rgb(0xFFC090);
  t.selectedPencilTextColor = Color::Rgb(0xD0D6E4);
  t.selectedNumberColor = Color::Rgb(0xE0E6F0);
  t.markerColor = Color::Rgb(0x009E73);
  t.specialColor = Color::Rgb(0xE69F00);
  t.shapeCues = true;
  // The list rows copy the board's cursor and current-word colours, so both must be set first. The
  // cursor violet is dark, which is why the row's text turns white.
  p.listCurrent = t.selectedColor;
  p.listCurrentText = Color::White();
  p.listCrossing = t.highlightedColor;
  p.counterFill = Color::Rgb(0x12784F);
  return p;
}

// Turns an 8-bit sRGB channel into linear light from 0 to 1. The darkest values use the straight
// segment: 10 gives 0.0392 and is divided by 12.92, while 11 gives 0.0431 and takes the power
// curve.
double Channel(std::uint8_t value) {
  const double c = value / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part.
double Luminance(Color c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }

}  // namespace

PaletteId PaletteFromName(std::string_view name) { return FromName(kPaletteNames, name, PaletteId::Normal); }
TextSize TextSizeFromName(std::string_view name) { return FromName(kTextSizeNames, name, TextSize::Normal); }
// The index is not checked, so the value must be one of the enumerators.
std::string_view NameOf(PaletteId palette) { return kPaletteNames[static_cast<std::size_t>(palette)]; }
std::string_view NameOf(TextSize size) { return kTextSizeNames[static_cast<std::size_t>(size)]; }

float TextScale(TextSize size) {
  switch (size) {
    case TextSize::Small: return 0.85f;
    case TextSize::Normal: return 1.0f;
    case TextSize::Large: return 1.2f;
    case TextSize::Larger: return 1.4f;
  }
  // Reached only by a value outside the enum. With no default case above, a compiler that warns
  // about switches can point out a newly added size.
  return 1.0f;
}

// Rounds to the nearest whole size: 14 at 1.2 is 16.8 and becomes 17.
int ScaledFont(int size, float scale) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

const GamePalette& PaletteFor(PaletteId palette) {
  // All three palettes are built on the first call, whichever is asked for, and live until the
  // program ends, so callers may hold on to the reference.
  static const GamePalette kNormal = MakeNormal();
  static const GamePalette kDark = MakeDark();
  static const GamePalette kColourBlind = MakeColourBlind();
  switch (palette) {
    case PaletteId::Dark: return kDark;
    case PaletteId::ColourBlind: return kColourBlind;
    case PaletteId::Normal: break;
  }
  return kNormal;
}

namespace {

// Alpha is left out of the comparison, so a translucent ink finds the entry of its opaque colour.
// The pointer leads into the table and is valid only while the table is unchanged.
const std::pair<Color, Color>* Named(const std::vector<std::pair<Color, Color>>& table, Color normal) {
  for (const auto& entry : table)
    if (entry.first.r == normal.r && entry.first.g == normal.g && entry.first.b == normal.b) return &entry;
  return nullptr;
}

}  // namespace

Color ScreenFill(const GamePalette& palette, Color normal) {
  // Veils stay veils: only opaque fills are repainted.
  if (normal.a != 255) return normal;
  const auto* entry = Named(palette.screenFills, normal);
  return entry ? entry->second : normal;
}

Color ScreenInk(const GamePalette& palette, Color normal) {
  const auto* entry = Named(palette.screenInks, normal);
  if (!entry) return normal;
  Color ink = entry->second;
  // A half-transparent muted text stays half transparent after it is repainted.
  ink.a = normal.a;
  return ink;
}

double ContrastRatio(Color a, Color b) {
  double la = Luminance(a);
  double lb = Luminance(b);
  // With the lighter colour on top the order of the arguments does not matter. The added 0.05 also
  // keeps the divisor above zero for black.
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

// The result is always opaque and the alpha of `bottom` is ignored, so `bottom` should be opaque
// itself. Example: the dark button veil, alpha 31, over the background's red of 18 gives 255 *
// 0.122 + 18 * 0.878, about 47.
Color Over(Color top, Color bottom) {
  const double alpha = top.a / 255.0;
  auto mix = [alpha](std::uint8_t t, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(t * alpha + b * (1.0 - alpha)));
  };
  return Color{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255};
}

std::vector<TextOnBackground> TextPairs(const GamePalette& p) {
  const TileLook& t = p.tiles;
  const KeyboardLook& k = p.keyboard;
  const Color button = Over(p.buttonFill, p.background);
  std::vector<TextOnBackground> pairs{
      {"title on the background", p.barText, p.background},
      {"time and prices on a button", p.barText, button},
      {"coins on their badge", p.barText, Over(p.coinsFill, p.background)},
      {"booster units on their badge", Color::White(), p.counterFill},
      {"clue", p.clueText, p.clueBarFill},
      {"key letter", k.ink, k.keyFace},
      {"held key letter", k.ink, k.keyHeld},
      {"highlighted variant", k.accentInk, k.accent},
      {"selected letter", t.selectedRegularTextColor, t.selectedColor},
      {"selected wrong letter", t.selectedWrongTextColor, t.selectedColor},
      {"selected pencilled letter", t.selectedPencilTextColor, t.selectedColor},
      {"selected clue number", t.selectedNumberColor, t.selectedColor},
      {"clue list title", p.listTitle, Over(p.listFill, p.background)},
      {"listed clue", p.listRowText, p.listRow},
      {"the selected word's clue", p.listCurrentText, p.listCurrent},
      {"the crossing word's clue", p.listCrossingText, p.listCrossing},
      {"settings label", p.cardText, p.cardFill},
      {"settings value", p.cardAccentText, p.cardFill},
      {"settings language", p.cardMutedText, p.cardFill},
      {"quit", p.cardDangerText, p.cardFill},
      {"settings title on the background", Color::White(), p.background},
  };
  // The other screens and the popups, built in the normal look and repainted by the palette: an
  // ink keeps its colour on a fill the palette keeps.
  const struct {
    const char* what;
    Color ink;
    Color fill;
  } screens[] = {
      {"a card's text", look::kInk, Color::White()},
      {"a card's muted text", look::kMutedInk, Color::White()},
      {"a card's accent text", look::kAccent, Color::White()},
      {"a card's green text", look::kGreen, Color::White()},
      {"a card's purple text", look::kPurple, Color::White()},
      {"a later day's label", Color::Rgb(0x6B7390), Color::White()},
      {"a row's text", look::kInk, look::kRowFill},
      {"a row's muted text", look::kMutedInk, look::kRowFill},
      {"a locked cell's text", look::kMutedInk, Color::Rgb(0xE6E9F0)},
      {"a gift card's text", look::kInk, Color::Rgb(0xFFF1D6)},
      {"a gift card's muted text", look::kMutedInk, Color::Rgb(0xFFF1D6)},
      {"a screen's title", Color::White(), look::kBackground},
      {"the home's date", look::kSoftWhite, look::kBackground},
      {"the home's tabs", Color::White(), Color::Rgb(0x0E2F66)},
      {"a blue button's text", Color::White(), look::kAccent},
      {"a green button's text", Color::White(), look::kGreen},
      {"a purple button's text", Color::White(), look::kPurple},
      {"the date badge", Color::White(), Color::Rgb(0xD63A3F)},
  };
  for (const auto& text : screens) {
    const Color fill = ScreenFill(p, text.fill);
    // An unchanged fill means the palette left this surface alone, so its ink stays too. In the
    // dark palette kAccent text on a white card becomes cardAccentText because the card turned
    // dark; with empty tables every pair passes through as written.
    const Color ink = fill == text.fill ? text.ink : ScreenInk(p, text.ink);
    // A translucent ink is flattened onto the repainted fill, not the normal one, since that is
    // what ends up behind it.
    pairs.push_back({text.what, ink.a == 255 ? ink : Over(ink, fill), fill});
  }
  // The selected square is absent here because it has inks of its own, listed above.
  for (auto [name, tile] : {std::pair{"square", t.activeColor}, std::pair{"current word's square", t.highlightedColor}}) {
    const std::string on = std::string(" on a ") + name;
    pairs.push_back({"letter" + on, t.regularTextColor, tile});
    pairs.push_back({"wrong letter" + on, t.wrongTextColor, tile});
    pairs.push_back({"pencilled letter" + on, t.pencilTextColor, tile});
    pairs.push_back({"clue number" + on, t.numberColor, tile});
  }
  return pairs;
}

}  // namespace cw
