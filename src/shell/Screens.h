#pragma once
// The game's screens and popups, in one table: each is its UI state's name, whether that state is
// a screen or a popup, and the function that builds it. The shell makes every state from the
// table when it starts and builds every screen once the main scene loads, in the table's order
// (a later one draws above an earlier one of the same sorting order).
//
// A new screen is one file in its subsystem's folder, with a static Create(parent, context,
// state) that builds its node, and one line in the table.

#include <span>

#include "board/ScreenContext.h"
#include "framework/ui/UIStates.h"
#include "framework/ui/UISystem.h"

namespace cw {

class Node;

// An overlay has no state of its own: it is built above the screens and shows what it decides
// (its factory is handed the UI system's empty popup).
enum class UIStateKind { Screen, Popup, Overlay };

// How a screen takes a canvas wider than the phone's: in a centred column of the phone's width
// (the screen is built for that), or over the whole canvas (it lays itself out for the room).
enum class ScreenWidth { Column, Canvas };

// Builds one screen below `parent`, shown for `state`.
using ScreenFactory = void (*)(Node& parent, ScreenContext& context, UIStateBase& state);

struct ScreenEntry {
  const char* state;  // the UI state's name, as scripts and tests know it
  UIStateKind kind;
  ScreenFactory create;
  ScreenWidth width = ScreenWidth::Column;
  // The screen paints itself in the player's palette; the others are repainted from the normal
  // look (UI_ScreenPalette).
  bool ownPalette = false;
};

[[nodiscard]] std::span<const ScreenEntry> Screens();

// Makes the state of every entry in `states`.
void CreateScreenStates(std::span<const ScreenEntry> screens, UISystem& uiSystem, UIStates& states);
// Builds every entry's screen below `parent`; their states are in `context.states`. A Column
// screen's nodes are set in the centred column (look::CentreColumn).
void BuildScreens(std::span<const ScreenEntry> screens, Node& parent, ScreenContext& context);

}  // namespace cw
