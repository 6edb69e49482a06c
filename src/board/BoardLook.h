#pragma once
// The look of the board's views: the colours of the deep-blue game screen. Plain values, so a
// screen builder (or a test) can hand its own to the views it creates.

#include "engine/render/Color.h"

namespace cw {

// Colours of one letter tile (TileView).
struct TileLook {
  Color selectedColor = Color::Rgb(0xFFC93C);     // warm yellow: the tile being typed into
  Color highlightedColor = Color::Rgb(0x9FD3FF);  // light blue: the rest of the selected word
  Color activeColor = Color::White();             // any other playable tile
  Color notActiveColor = Color::Rgb(0x0B2450);    // block cell, dark on the blue board
  Color wrongTextColor = Color::Rgb(0xA11D15);    // a wrong letter while see-wrong is on
  Color regularTextColor = Color::Rgb(0x1D2B45);  // dark letters
  Color pencilTextColor = Color::Rgb(0x4A5468);   // a pencilled guess: lighter than ink
  Color numberColor = Color::Rgb(0x43506B);
  // The same four on the selected tile, which may be dark where the others are light.
  Color selectedRegularTextColor = Color::Rgb(0x1D2B45);
  Color selectedWrongTextColor = Color::Rgb(0xA11D15);
  Color selectedPencilTextColor = Color::Rgb(0x4A5468);
  Color selectedNumberColor = Color::Rgb(0x43506B);
  Color markerColor = Color::Rgb(0x2E7D32);       // corner mark of a revealed (locked) letter
  Color specialColor = Color::Rgb(0xFFB300);      // rim of a tile of a special word
  // The shadow takes the tile colour darkened by this tint, so it follows every state.
  Color shadowTint = Color::Rgb(0xA8B4C8);
  // Shapes that tell the states apart without their colours: a frame round the cursor, a bar
  // under the current word's squares, a slash over a wrong letter and a star on a special word's
  // squares, drawn in cueColor (the slash in the wrong letter's colour).
  bool shapeCues = false;
  Color cueColor = Color::Rgb(0xF0E442);
  Color wordBarColor = Color::Rgb(0x1B2A6B);
  Color specialMarkColor = Color::Rgb(0x6B4500);
};

// Colours of the pooled letter tiles that fly over the board (AnimatedTileView).
struct AnimatedTileLook {
  Color blue = Color::Rgb(0x42A5F5);    // add-letters booster
  Color orange = Color::Rgb(0xFF9F1C);  // letter frenzy, special-word celebration
  Color green = Color::Rgb(0x43A047);   // show-word and show-letter reveals
  Color letterColor = Color::White();
  Color shadowTint = Color::Rgb(0x8C8C8C);
};

}  // namespace cw
