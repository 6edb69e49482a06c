#pragma once
// One cell of a crossword in play.
//
// A tile is an identity object: it is owned by its GameLevelData (one std::unique_ptr per cell),
// views and handlers only point at it, and it can be neither copied nor moved, because the
// selection broadcast and the views' subscriptions hold its address.
//
// The persisted fields live in a TileRecord under their stored keys; the tile hands them out read
// only, so that no one writes a letter past the lock or a change past the events. The setters of
// the letter, number, activation, editability, selection and sorting order raise the matching
// per-tile event; the views listen to those, and after ResetEvents(true) every change also runs
// the class-wide OnTileDataChanged (the saved-games store hangs its delayed save there).

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "framework/Event.h"
#include "model/Enums.h"

namespace cw {

// The stored fields of a tile, named by their keys in the saved game.
struct TileRecord {
  int r = 0;
  int c = 0;
  std::string cor;  // correct letter, one character; "" on a block cell
  std::string inp;  // the player's letter, "" = nothing
  std::string num;  // clue number shown in the cell, "" = none
  bool act = false; // belongs to at least one word; false = block cell
  bool special = false;  // belongs to a special word
  bool ed = true;   // false once a booster revealed or placed the letter
  bool sel = false;
  int aI = -1;      // index in the level's Words of the Across word through the cell; -1 = none
  int dI = -1;      // the same for the Down word
  // A letter pencilled in: a guess shown lighter, never the tile's input, so it counts for
  // nothing until the player inks it. Saved under its own key only when there is one, so games
  // saved before pencilling existed read as they always did.
  std::string pen;

  // The saved-game key of `special`: its first four letters, as every stored game has it.
  static constexpr std::string_view kSpecialKey = std::string_view("special").substr(0, 4);

  static constexpr std::string_view kPencilKey = "pen";

  // {"r", "c", "cor", "inp", "num", "act", kSpecialKey, "ed", "sel", "aI", "dI"}, and kPencilKey
  // when a letter is pencilled in
  [[nodiscard]] nlohmann::json ToJson() const;
  // Missing or null keys keep their defaults; a value of the wrong type throws std::runtime_error.
  [[nodiscard]] static TileRecord FromJson(const nlohmann::json& json);
  bool operator==(const TileRecord&) const = default;
};

class Tile {
 public:
  Tile(int row, int column);
  // A tile read back from a saved game, with no events attached.
  explicit Tile(TileRecord record);
  // Leaves the selection broadcast, so no dangling subscriber remains.
  ~Tile();
  Tile(const Tile&) = delete;
  Tile& operator=(const Tile&) = delete;
  Tile(Tile&&) = delete;
  Tile& operator=(Tile&&) = delete;

  // ---- Class-wide events -------------------------------------------------------------------
  // Copied into the per-tile events by ResetEvents; later changes reach only tiles reset after.
  static constinit SimpleEvent OnTileDataChanged;
  // Raised with the tile that became selected; every tile after ResetEvents(true) listens.
  static constinit Event<Tile&> OnTileSelected;
  // Empties both class-wide events (tests, and a game instance shutting down).
  static void ResetClassEvents();

  // ---- Per-tile events (start empty) ---------------------------------------------------------
  SimpleEvent OnSelectionStateChanged;
  SimpleEvent OnActivatedStateChanged;
  SimpleEvent OnSpecialStateChanged;
  SimpleEvent OnEditableStateChanged;
  SimpleEvent OnLetterInputChanged;
  SimpleEvent OnNumberChanged;
  SimpleEvent OnSortingOrderChanged;

  // ---- Properties ----------------------------------------------------------------------------
  [[nodiscard]] int Row() const { return _record.r; }
  [[nodiscard]] int Column() const { return _record.c; }
  [[nodiscard]] const std::string& CorrectLetter() const { return _record.cor; }
  [[nodiscard]] const std::string& LetterInput() const { return _record.inp; }
  // The pencilled letter, "" = none; a tile never has both an inked and a pencilled letter.
  [[nodiscard]] const std::string& PencilLetter() const { return _record.pen; }
  [[nodiscard]] const std::string& Number() const { return _record.num; }
  [[nodiscard]] bool IsActivated() const { return _record.act; }
  [[nodiscard]] bool IsSpecial() const { return _record.special; }
  [[nodiscard]] bool IsEditable() const { return _record.ed; }
  [[nodiscard]] bool IsSelected() const { return _record.sel; }
  [[nodiscard]] int SortingOrder() const { return _sortingOrder; }

  // Row, column and correct letter are stored silently.
  void SetRow(int row) { _record.r = row; }
  void SetColumn(int column) { _record.c = column; }
  void StoreCorrectLetter(std::string letter) { _record.cor = std::move(letter); }
  // Ignored entirely (no store, no event) while the tile is locked (IsEditable false). Inking
  // (or clearing) a tile also rubs out its pencilled letter.
  void SetLetterInput(std::string letter);
  // Pencils `letter` in place of whatever the tile shows (its inked letter goes); raises
  // OnLetterInputChanged. Ignored while the tile is locked.
  void SetPencilLetter(std::string letter);
  void SetNumber(std::string number);
  void SetIsActivated(bool activated);
  void SetIsSpecial(bool special);
  void SetIsEditable(bool editable);
  void SetSortingOrder(int sortingOrder);
  // true broadcasts this tile on OnTileSelected (each listening tile then sets its own state);
  // false clears this tile's state and raises OnSelectionStateChanged.
  void SetIsSelected(bool selected);
  // Stores the selection state without any event.
  void ForceSelectedState(bool state) { _record.sel = state; }

  // ---- Derived -------------------------------------------------------------------------------
  // Row + column × 1000: two tiles are the same cell when their IDs are equal.
  [[nodiscard]] int ID() const { return _record.r + _record.c * 1000; }
  // An activated cell without input; a block cell is never empty.
  [[nodiscard]] bool IsEmpty() const { return _record.act && _record.inp.empty(); }
  // Empty and with nothing pencilled in either: a square the player has not touched.
  [[nodiscard]] bool IsBlank() const { return IsEmpty() && _record.pen.empty(); }
  // Exact (case-sensitive) match of input and correct letter; a block cell counts as correct.
  [[nodiscard]] bool IsCorrect() const;

  // ---- Words through the cell ----------------------------------------------------------------
  // Puts the correct letter in through SetLetterInput, so a locked tile keeps its letter.
  void SetCorrectLetter();
  // Stores the index in the level's Words of the Across or Down word; other directions do nothing.
  void SetWord(WordDirection direction, int wordIndex);
  // -1 = no word; a direction other than Across or Down gives 0.
  [[nodiscard]] int GetWordIndex(WordDirection direction) const;
  // A direction other than Across or Down counts as having a word.
  [[nodiscard]] bool HasWord(WordDirection direction) const;

  // Gives the six change events (not OnSpecialStateChanged) the current OnTileDataChanged
  // subscribers, dropping whatever a view added, and joins (true) or leaves (false) the selection
  // broadcast.
  void ResetEvents(bool activated);
  void OnAnyTileSelectedCallback(Tile& tile);

  [[nodiscard]] std::string ToString() const;

  [[nodiscard]] const TileRecord& Record() const { return _record; }

 private:
  TileRecord _record;

  int _sortingOrder = 0;  // runtime only
};

}  // namespace cw
