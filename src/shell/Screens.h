#pragma once
// The game's screens and popups, in one table: each is its UI state's name, whether that state is
// a screen or a popup, and the function that builds it. The shell makes every state from the
// table when it starts and, once the main scene loads, builds the screens in the table's order
// (a later one draws above an earlier one of the same sorting order). A screen marked to be built
// when first shown keeps its place until then: it is built just before its state first shows,
// among its siblings and in the UI system's order of calls where it would have been built at the
// start, and ScreenContext::onScreenBuilt announces it.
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

enum class ScreenBuild { AtStart, WhenFirstShown };

struct ScreenEntry {
  const char* state;  // the UI state's name, as scripts and tests know it
  UIStateKind kind;
  ScreenFactory create;
  ScreenWidth width = ScreenWidth::Column;
  // The screen paints itself in the player's palette; the others are repainted from the normal
  // look (UI_ScreenPalette).
  bool ownPalette = false;
  ScreenBuild build = ScreenBuild::AtStart;
};

[[nodiscard]] std::span<const ScreenEntry> Screens();

// Makes the state of every entry in `states`.
void CreateScreenStates(std::span<const ScreenEntry> screens, UISystem& uiSystem, UIStates& states);
// Builds every entry's screen below `parent`, or keeps its place when it is built on first
// showing; their states are in `context.states`. A Column screen's nodes are set in the centred
// column (look::CentreColumn).
void BuildScreens(std::span<const ScreenEntry> screens, Node& parent, ScreenContext& context);

}  // namespace cw
