#include "model/Tile.h"

#include <nlohmann/json.hpp>

#include "model/JsonFields.h"

namespace cw {

constinit SimpleEvent Tile::OnTileDataChanged;
constinit Event<Tile&> Tile::OnTileSelected;

void Tile::ResetClassEvents() {
  OnTileDataChanged.Clear();
  OnTileSelected.Clear();
}

Tile::Tile(int row, int column) : _r(row), _c(column) {}

Tile::~Tile() { OnTileSelected.Unsubscribe(this, &Tile::OnAnyTileSelectedCallback); }

void Tile::SetLetterInput(std::string letter) {
  if (!_ed) return;
  _inp = std::move(letter);
  OnLetterInputChanged.Invoke();
}

void Tile::SetNumber(std::string number) {
  _num = std::move(number);
  OnNumberChanged.Invoke();
}

void Tile::SetIsActivated(bool activated) {
  _act = activated;
  OnActivatedStateChanged.Invoke();
}

void Tile::SetIsSpecial(bool special) {
  _spec = special;
  OnSpecialStateChanged.Invoke();
}

void Tile::SetIsEditable(bool editable) {
  _ed = editable;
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
  _sel = false;
  OnSelectionStateChanged.Invoke();
}

bool Tile::IsCorrect() const {
  if (_act && _inp.empty()) return false;
  return _inp == _cor;
}

void Tile::SetCorrectLetter() { SetLetterInput(_cor); }

void Tile::SetWord(WordDirection direction, int wordIndex) {
  if (direction == WordDirection::Down)
    _dI = wordIndex;
  else if (direction == WordDirection::Across)
    _aI = wordIndex;
}

int Tile::GetWordIndex(WordDirection direction) const {
  if (direction == WordDirection::Down) return _dI;
  if (direction == WordDirection::Across) return _aI;
  return 0;
}

bool Tile::HasWord(WordDirection direction) const {
  if (direction == WordDirection::Down) return _dI >= 0;
  if (direction == WordDirection::Across) return _aI >= 0;
  return true;
}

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
  _sel = tile.ID() == ID();
  OnSelectionStateChanged.Invoke();
}

std::string Tile::ToString() const {
  auto flag = [](bool b) { return b ? "True" : "False"; };
  return "Id: " + std::to_string(ID()) + ", Row: " + std::to_string(_r) + ", Column: " + std::to_string(_c) +
         ", AcrossIndex: " + std::to_string(_aI) + ", DowIndex: " + std::to_string(_dI) + ", CorrectLetter: " + _cor +
         ", IsActivated: " + flag(_act) + ", IsSpecial: " + flag(_spec);
}

nlohmann::json Tile::ToJson() const {
  return nlohmann::json{{"r", _r},     {"c", _c},       {"cor", _cor}, {"inp", _inp}, {"num", _num}, {"act", _act},
                        {"spec", _spec}, {"ed", _ed},   {"sel", _sel}, {"aI", _aI},   {"dI", _dI}};
}

void Tile::ReadJson(const nlohmann::json& json) {
  constexpr std::string_view kRecord = "tile";
  json_fields::RequireObject(json, kRecord);
  json_fields::ReadInteger(json, "r", _r, kRecord);
  json_fields::ReadInteger(json, "c", _c, kRecord);
  json_fields::ReadString(json, "cor", _cor, kRecord);
  json_fields::ReadString(json, "inp", _inp, kRecord);
  json_fields::ReadString(json, "num", _num, kRecord);
  json_fields::ReadBool(json, "act", _act, kRecord);
  json_fields::ReadBool(json, "spec", _spec, kRecord);
  json_fields::ReadBool(json, "ed", _ed, kRecord);
  json_fields::ReadBool(json, "sel", _sel, kRecord);
  json_fields::ReadInteger(json, "aI", _aI, kRecord);
  json_fields::ReadInteger(json, "dI", _dI, kRecord);
}

}  // namespace cw
