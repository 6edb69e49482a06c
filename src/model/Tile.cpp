/*
 * Keeps the state of one crossword cell, announces its changes, and converts its stored record to
 * and from JSON. Setters store first and raise their event afterwards, so a listener that reads
 * the tile sees the new state. Selection runs through a class-wide broadcast in which each
 * listening tile decides for itself whether it is the selected one. ResetEvents wires a tile to
 * the class-wide events, and the destructor takes it out of the broadcast.
 */
#include "model/Tile.h"

#include <nlohmann/json.hpp>

#include "model/JsonFields.h"

namespace cw {

// constinit has both events ready before any dynamic initialization runs, so static objects in
// other source files can subscribe whatever their construction order.
constinit SimpleEvent Tile::OnTileDataChanged;
constinit Event<Tile&> Tile::OnTileSelected;

void Tile::ResetClassEvents() {
  OnTileDataChanged.Clear();
  OnTileSelected.Clear();
}

// The other fields keep the record's defaults: an editable block cell with no letters and no word
// in either direction.
Tile::Tile(int row, int column) {
  _record.r = row;
  _record.c = column;
}

// The record is taken as it stands; the rule that ink and pencil exclude each other is settled in
// TileRecord::FromJson, not here.
Tile::Tile(TileRecord record) : _record(std::move(record)) {}

Tile::~Tile() { OnTileSelected.Unsubscribe(this, &Tile::OnAnyTileSelectedCallback); }

void Tile::SetLetterInput(std::string letter) {
  if (!_record.ed) return;
  _record.inp = std::move(letter);
  // Cleared before the event, so no listener sees a tile that is both inked and pencilled. An
  // empty letter therefore wipes both.
  _record.pen.clear();
  OnLetterInputChanged.Invoke();
}

void Tile::SetPencilLetter(std::string letter) {
  if (!_record.ed) return;
  _record.inp.clear();
  _record.pen = std::move(letter);
  OnLetterInputChanged.Invoke();
}

void Tile::SetNumber(std::string number) {
  _record.num = std::move(number);
  OnNumberChanged.Invoke();
}

void Tile::SetIsActivated(bool activated) {
  _record.act = activated;
  OnActivatedStateChanged.Invoke();
}

void Tile::SetIsSpecial(bool special) {
  _record.special = special;
  OnSpecialStateChanged.Invoke();
}

void Tile::SetIsEditable(bool editable) {
  _record.ed = editable;
  OnEditableStateChanged.Invoke();
}

void Tile::SetSortingOrder(int sortingOrder) {
  _sortingOrder = sortingOrder;
  OnSortingOrderChanged.Invoke();
}

void Tile::SetIsSelected(bool selected) {
  if (selected) {
    // Nothing is stored here: the broadcast reaches this tile too when it listens.
    OnTileSelected.Invoke(*this);
    return;
  }
  _record.sel = false;
  OnSelectionStateChanged.Invoke();
}

// The first test matters for an activated cell whose correct letter is empty: without it, empty
// input would equal the empty answer and count as solved. A block cell skips that test and passes
// because both strings are empty.
bool Tile::IsCorrect() const {
  if (_record.act && _record.inp.empty()) return false;
  return _record.inp == _record.cor;
}

void Tile::SetCorrectLetter() { SetLetterInput(_record.cor); }

// Raises no event. An index of -1 takes the word away again, as HasWord reads it.
void Tile::SetWord(WordDirection direction, int wordIndex) {
  if (direction == WordDirection::Down)
    _record.dI = wordIndex;
  else if (direction == WordDirection::Across)
    _record.aI = wordIndex;
}

int Tile::GetWordIndex(WordDirection direction) const {
  if (direction == WordDirection::Down) return _record.dI;
  if (direction == WordDirection::Across) return _record.aI;
  return 0;
}

bool Tile::HasWord(WordDirection direction) const {
  // Index 0 is the first word of the level, so the test is >= 0 and not > 0.
  if (direction == WordDirection::Down) return _record.dI >= 0;
  if (direction == WordDirection::Across) return _record.aI >= 0;
  return true;
}

// Assignment replaces each event's whole subscriber list, so views must subscribe after this call,
// not before it.
void Tile::ResetEvents(bool activated) {
  OnLetterInputChanged = OnTileDataChanged;
  OnNumberChanged = OnTileDataChanged;
  OnActivatedStateChanged = OnTileDataChanged;
  OnEditableStateChanged = OnTileDataChanged;
  OnSelectionStateChanged = OnTileDataChanged;
  OnSortingOrderChanged = OnTileDataChanged;
  if (activated)
    OnTileSelected.Subscribe(this, &Tile::OnAnyTileSelectedCallback);
  else
    OnTileSelected.Unsubscribe(this, &Tile::OnAnyTileSelectedCallback);
}

void Tile::OnAnyTileSelectedCallback(Tile& tile) {
  // Compares IDs, not addresses: row 2, column 3 gives 3002. IDs tell cells apart only while rows
  // stay below 1000, since row 1000, column 0 would equal row 0, column 1. The event below is
  // raised even when this tile's state did not change, so one selection notifies the listeners of
  // each tile in the broadcast.
  _record.sel = tile.ID() == ID();
  OnSelectionStateChanged.Invoke();
}

std::string Tile::ToString() const {
  auto flag = [](bool b) { return b ? "True" : "False"; };
  return "Id: " + std::to_string(ID()) + ", Row: " + std::to_string(_record.r) + ", Column: " + std::to_string(_record.c) +
         ", AcrossIndex: " + std::to_string(_record.aI) + ", DowIndex: " + std::to_string(_record.dI) + ", CorrectLetter: " + _record.cor +
         ", IsActivated: " + flag(_record.act) + ", IsSpecial: " + flag(_record.special);
}

nlohmann::json TileRecord::ToJson() const {
  // Emplacing into the map directly: the initializer-list form copies every value twice, which
  // shows when a whole board is written.
  nlohmann::json json(nlohmann::json::value_t::object);
  // get_ref throws unless the value already is an object, hence the explicit object type above.
  auto& object = json.get_ref<nlohmann::json::object_t&>();
  object.emplace("r", r);
  object.emplace("c", c);
  object.emplace("cor", cor);
  object.emplace("inp", inp);
  object.emplace("num", num);
  object.emplace("act", act);
  object.emplace(kSpecialKey, special);
  object.emplace("ed", ed);
  object.emplace("sel", sel);
  object.emplace("aI", aI);
  object.emplace("dI", dI);
  if (!pen.empty()) object.emplace(kPencilKey, pen);
  return json;
}

TileRecord TileRecord::FromJson(const nlohmann::json& json) {
  constexpr std::string_view kRecord = "tile";
  json_fields::RequireObject(json, kRecord);
  TileRecord t;
  json_fields::ReadInteger(json, "r", t.r, kRecord);
  json_fields::ReadInteger(json, "c", t.c, kRecord);
  json_fields::ReadString(json, "cor", t.cor, kRecord);
  json_fields::ReadString(json, "inp", t.inp, kRecord);
  json_fields::ReadString(json, "num", t.num, kRecord);
  json_fields::ReadBool(json, "act", t.act, kRecord);
  json_fields::ReadBool(json, kSpecialKey, t.special, kRecord);
  json_fields::ReadBool(json, "ed", t.ed, kRecord);
  json_fields::ReadBool(json, "sel", t.sel, kRecord);
  json_fields::ReadInteger(json, "aI", t.aI, kRecord);
  json_fields::ReadInteger(json, "dI", t.dI, kRecord);
  json_fields::ReadString(json, kPencilKey, t.pen, kRecord);
  // A tile is inked or pencilled, never both: a hand-edited save with both keeps the ink.
  if (!t.inp.empty()) t.pen.clear();
  return t;
}

}  // namespace cw
