#pragma once
// One cell of a crossword in play.
//
// A tile is an identity object: it is owned by its GameLevelData (one std::unique_ptr per cell),
// views and handlers only point at it, and it can be neither copied nor moved, because the
// selection broadcast and the views' subscriptions hold its address.
//
// The persisted fields are private and named after their stored keys (r, c, cor, inp, num, act,
// spec, ed, sel, aI, dI). The setters of the letter, number, activation, editability, selection
// and sorting order raise the matching per-tile event; the views listen to those, and after
// ResetEvents(true) every change also runs the class-wide OnTileDataChanged (the saved-games store
// hangs its delayed save there).

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "framework/Event.h"
#include "model/Enums.h"

namespace cw {

class Tile {
 public:
  Tile(int row, int column);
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
  [[nodiscard]] int Row() const { return _r; }
  [[nodiscard]] int Column() const { return _c; }
  [[nodiscard]] const std::string& CorrectLetter() const { return _cor; }
  [[nodiscard]] const std::string& LetterInput() const { return _inp; }
  [[nodiscard]] const std::string& Number() const { return _num; }
  [[nodiscard]] bool IsActivated() const { return _act; }
  [[nodiscard]] bool IsSpecial() const { return _spec; }
  [[nodiscard]] bool IsEditable() const { return _ed; }
  [[nodiscard]] bool IsSelected() const { return _sel; }
  [[nodiscard]] int SortingOrder() const { return _sortingOrder; }

  // Row, column and correct letter are stored silently.
  void SetRow(int row) { _r = row; }
  void SetColumn(int column) { _c = column; }
  void StoreCorrectLetter(std::string letter) { _cor = std::move(letter); }
  // Ignored entirely (no store, no event) while the tile is locked (IsEditable false).
  void SetLetterInput(std::string letter);
  void SetNumber(std::string number);
  void SetIsActivated(bool activated);
  void SetIsSpecial(bool special);
  void SetIsEditable(bool editable);
  void SetSortingOrder(int sortingOrder);
  // true broadcasts this tile on OnTileSelected (each listening tile then sets its own state);
  // false clears this tile's state and raises OnSelectionStateChanged.
  void SetIsSelected(bool selected);
  // Stores the selection state without any event.
  void ForceSelectedState(bool state) { _sel = state; }

  // ---- Derived -------------------------------------------------------------------------------
  // Row + column × 1000: two tiles are the same cell when their IDs are equal.
  [[nodiscard]] int ID() const { return _r + _c * 1000; }
  // An activated cell without input; a block cell is never empty.
  [[nodiscard]] bool IsEmpty() const { return _act && _inp.empty(); }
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

  // The stored form: an object with the keys r, c, cor, inp, num, act, spec, ed, sel, aI, dI.
  [[nodiscard]] nlohmann::json ToJson() const;
  // Missing keys keep their defaults; a value of the wrong type throws std::runtime_error.
  // Stores the fields directly (no events, and the letter even on a locked tile).
  void ReadJson(const nlohmann::json& json);

 private:
  int _r = 0;
  int _c = 0;
  std::string _cor;
  std::string _inp;
  std::string _num;
  bool _act = false;
  bool _spec = false;
  bool _ed = true;
  bool _sel = false;
  int _aI = -1;
  int _dI = -1;

  int _sortingOrder = 0;  // runtime only
};

}  // namespace cw
