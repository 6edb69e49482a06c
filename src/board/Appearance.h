#pragma once
// How the game looks to the player who plays it: one of three palettes (the deep-blue normal one,
// a dark one, and one safe for colour-blind players, where the cursor, the current word, wrong
// letters and special words differ in lightness and in shape as well as in hue) and one of four
// text sizes. Both are the player's settings ("palette", "text_size"), stored by name; these are
// plain values and pure functions, so the screens and the tests share them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardLook.h"
#include "engine/render/Color.h"

namespace cw {

enum class PaletteId { Normal, Dark, ColourBlind };
enum class TextSize { Small, Normal, Large, Larger };

inline constexpr std::array<std::string_view, 3> kPaletteNames{"normal", "dark", "colour_blind"};
inline constexpr std::array<std::string_view, 4> kTextSizeNames{"small", "normal", "large", "larger"};

// A stored name to its value; anything unknown reads as the normal one.
[[nodiscard]] PaletteId PaletteFromName(std::string_view name);
[[nodiscard]] TextSize TextSizeFromName(std::string_view name);
[[nodiscard]] std::string_view NameOf(PaletteId palette);
[[nodiscard]] std::string_view NameOf(TextSize size);

// How much larger (or smaller) clue, list and label texts are drawn than at the normal size.
[[nodiscard]] float TextScale(TextSize size);
// A font size scaled, at least 1.
[[nodiscard]] int ScaledFont(int size, float scale);

// The on-screen keyboard's colours.
struct KeyboardLook {
  Color panel = Color::Rgb(0x0D2B5E);
  Color keyFace = Color::White();
  Color keyHeld = Color::Rgb(0xD3DCEC);
  Color backFace = Color::Rgb(0xB9C7E2);
  Color ink = Color::Rgb(0x1B2440);
  Color accent = Color::Rgb(0x2F6FE4);
  Color accentInk = Color::White();
};

// The colours of the game screen around the board, the board's tiles and the keyboard.
struct GamePalette {
  Color background = Color::Rgb(0x123A7A);
  // The top bar's and the boosters' buttons: a veil over the background.
  Color buttonFill = Color::Rgba(0xFFFFFF26);
  // The title and the time on the background.
  Color barText = Color::White();
  Color clueBarFill = Color::Rgb(0xD8E7FF);
  Color clueText = Color::Rgb(0x1B2440);
  // The coin balance's badge (a veil) and the booster units' discs, both under white figures.
  Color coinsFill = Color::Rgba(0x0A224A99);
  Color counterFill = Color::Rgb(0x12784F);
  TileLook tiles{};
  KeyboardLook keyboard{};
  // The clue lists beside the board in a wide window: the lists on the background, their rows,
  // the selected word's row and the crossing word's.
  Color listFill = Color::Rgba(0x0A224A66);
  Color listTitle = Color::White();
  Color listRow = Color::White();
  Color listRowText = Color::Rgb(0x1B2440);
  Color listCurrent = Color::Rgb(0xFFC93C);
  Color listCurrentText = Color::Rgb(0x1B2440);
  Color listCrossing = Color::Rgb(0xA8D1FF);
  Color listCrossingText = Color::Rgb(0x1B2440);
  // The settings screen: its cards on the background, their texts and separators.
  Color cardFill = Color::White();
  Color cardText = Color::Rgb(0x1B2440);
  Color cardMutedText = Color::Rgb(0x6B7390);
  Color cardAccentText = Color::Rgb(0x2F6FE4);
  Color cardDangerText = Color::Rgb(0xC62828);
  Color cardSeparator = Color::Rgb(0xE6E9F0);
  // The other screens and the popups (home, packs, a pack, statistics, calendar, shop...) are
  // built in the normal look's colours; a palette that changes them says which of those colours
  // becomes which: the opaque fills (cards, rows, tracks), and the inks (texts and tinted icons)
  // drawn on a fill that changed. Empty: the screens keep the normal look.
  std::vector<std::pair<Color, Color>> screenFills;
  std::vector<std::pair<Color, Color>> screenInks;
  // Icons drawn in the ink itself (a tint cannot lighten them): the one shown in their place on a
  // fill that changed.
  std::vector<std::pair<std::string, std::string>> screenSprites;
};

[[nodiscard]] const GamePalette& PaletteFor(PaletteId palette);

// What the palette makes of a fill or an ink of the normal look: the colour it names for it (the
// normal colour's own alpha kept for an ink), or the colour itself.
[[nodiscard]] Color ScreenFill(const GamePalette& palette, Color normal);
[[nodiscard]] Color ScreenInk(const GamePalette& palette, Color normal);

// WCAG 2 contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
[[nodiscard]] double ContrastRatio(Color a, Color b);
// `top` laid over `bottom` by its alpha: what the eye sees of a veil.
[[nodiscard]] Color Over(Color top, Color bottom);

// Every text of the game screen with what it is drawn on, as the player sees them (veils
// resolved): the pairs that must stay readable in every palette.
struct TextOnBackground {
  std::string what;
  Color text;
  Color background;
};
[[nodiscard]] std::vector<TextOnBackground> TextPairs(const GamePalette& palette);

}  // namespace cw
