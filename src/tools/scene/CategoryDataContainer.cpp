/*
 * Builds the category panel from code and keeps its widgets in step with the chosen type and the
 * add-category sub-panel. The list of categories lives in _options; changes are made there first
 * and then pushed to the dropdown through UpdateDropDown. RefreshVisibility works out what shows
 * from two facts, the selected type and whether the sub-panel is active, so handlers change those
 * and then call it. Enabling the panel reloads the list, which drops names that were added by hand
 * and are not in the catalogue.
 */
#include "tools/scene/CategoryDataContainer.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AbstractLogger.h"
#include "framework/EnumNames.h"
#include "levels/DataContainersController.h"
#include "tools/scene/ToolLook.h"
#include "tools/scene/UI_OptionSelector.h"
#include "tools/scene/UI_TextInput.h"

namespace cw {

// Only stores its arguments. The widget pointers stay null until OnCreate, which is why Reset and
// the two selection getters test them.
CategoryDataContainer::CategoryDataContainer(RemoteLevelsSystem& system, TextInputFocus& focus, std::string title,
                                             std::function<std::string()> bulkImportPath)
    : _system(system), _focus(focus), _title(std::move(title)), _bulkImportPath(std::move(bulkImportPath)) {}

void CategoryDataContainer::OnCreate() {
  using namespace toollook;
  Node& root = GetNode();
  const float w = look::kCanvasWidth - 2.0f * look::kMargin;
  Node& card = Card(root, "Card", {look::kMargin, 150.0f, w, 560.0f});
  const float inner = w - 56.0f;
  Caption(card, "Title", {28.0f, 22.0f, inner, 44.0f}, _title, 32, look::kInk, TextAlign::Left, "Bold");

  Caption(card, "TypeLabel", {28.0f, 84.0f, inner, 28.0f}, "Type", 20, look::kMutedInk);
  Node& typeNode = look::Place(card, "TypeDropdown", {28.0f, 114.0f, inner, 72.0f});
  _typeDropdown = &typeNode.AddComponent<UI_OptionSelector>();

  Node& categoryLabel = look::Place(card, "CategoryLabel", {28.0f, 206.0f, inner, 28.0f});
  categoryLabel.AddComponent<Text>("Category", look::Style("Regular", 20, TextAlign::Left), look::kMutedInk);
  Node& listNode = look::Place(card, "CategoryDropdown", {28.0f, 236.0f, inner, 72.0f});
  _dropdown = &listNode.AddComponent<UI_OptionSelector>();
  _addButton = &LabelledButton(card, "AddCategory", {28.0f, 324.0f, inner, 60.0f}, "+ New category", kQuietButton,
                               look::kAccent);
  // RefreshVisibility relies on this order: the label at index 0 stays visible while a category is
  // being added, and the entries after it are hidden.
  _categoryObjects = {&categoryLabel, &listNode, &_addButton->GetNode()};

  // Sits at the same place as the list and reaches down over the add button (236 to 386), so the
  // sub-panel and those two must not show together.
  _addNewCategoryContainer = &look::Place(card, "NewCategory", {28.0f, 236.0f, inner, 150.0f});
  Node& field = look::Place(*_addNewCategoryContainer, "CategoryIdInput", {0.0f, 0.0f, inner, 64.0f});
  auto& background = field.AddComponent<Image>(look::kRowFill, ImageShape::RoundedRectangle, 12.0f);
  Node& label = field.CreateChild("Text");
  label.Stretch(16.0f, 0.0f, 16.0f, 0.0f);
  auto& text = label.AddComponent<Text>("", look::Style("Regular", 24, TextAlign::Left), look::kInk);
  _categoryIdInputField = &field.AddComponent<UI_TextInput>(_focus, background, text, "New category id");
  // Submitting or cancelling from the field runs the same handlers as the Save and Cancel buttons
  // below.
  _categoryIdInputField->onSubmit = [this] { OnSaveCategoryButtonPressed(); };
  _categoryIdInputField->onCancel = [this] { OnCancelAddCategoryButtonPressed(); };
  // Two equal buttons with a gap of 16 between them fill the inner width.
  const float half = (inner - 16.0f) / 2.0f;
  LabelledButton(*_addNewCategoryContainer, "CancelCategory", {0.0f, 80.0f, half, 60.0f}, "Cancel", kQuietButton,
                 look::kInk)
      .onClick.Subscribe(this, [this] { OnCancelAddCategoryButtonPressed(); });
  LabelledButton(*_addNewCategoryContainer, "SaveCategory", {half + 16.0f, 80.0f, half, 60.0f}, "Save")
      .onClick.Subscribe(this, [this] { OnSaveCategoryButtonPressed(); });

  _next = &LabelledButton(card, "Next", {28.0f, 470.0f, inner, 64.0f}, "Next", look::kGreen);
  _addButton->onClick.Subscribe(this, [this] { OnAddNewValue(); });
  _next->onClick.Subscribe(this, [this] { OnNextButtonPreset(); });

  // The order matters: SelectedRemoteLevelType reads index 1 as ThemedPack, so a type added or
  // moved here needs a change there too.
  std::vector<std::string> types;
  for (RemoteLevelType type : {RemoteLevelType::Daily, RemoteLevelType::ThemedPack})
    types.emplace_back(EnumName(type));
  _typeDropdown->SetOptions(types, 0);
  // Assigned only after the options are in, so filling the dropdown cannot reach the handler; the
  // call at the end of this method sets the first state instead.
  _typeDropdown->onValueChanged = [this] { OnTypeCategoryChanged(); };
  // Must come before OnTypeCategoryChanged, which reads the sub-panel's active flag to decide what
  // else shows.
  _addNewCategoryContainer->SetActive(false);
  OnTypeCategoryChanged();
}

void CategoryDataContainer::OnEnable() { Reset(); }

// Asks for the folder on each call, so a folder chosen later is picked up. An unset callback
// counts as no folder.
std::string CategoryDataContainer::DerivedCategory() const {
  std::string words = DataContainersController::TryReadCategory(_bulkImportPath ? _bulkImportPath() : "");
  return words.empty() ? std::string() : "category_" + words;
}

// Does nothing before OnCreate has built the dropdown. The pack categories are fetched whatever
// type is selected, so the list is ready when the type changes, and the type selection itself is
// left alone.
void CategoryDataContainer::Reset() {
  if (!_dropdown) return;
  _options = _system.GetCategoriesForLevelType(RemoteLevelType::ThemedPack);
  _addNewCategoryContainer->SetActive(false);
  const std::string derived = DerivedCategory();
  std::optional<std::size_t> index = 0;
  if (!derived.empty()) {
    // The folder's own category is the likely target, so it is the one selected, listed or not.
    auto it = std::find(_options.begin(), _options.end(), derived);
    // insert may reallocate the vector, so the iterator it returns replaces the old one before the
    // index is computed. With three categories listed and the folder's missing, it is added as the
    // fourth and the index is 3.
    if (it == _options.end()) it = _options.insert(_options.end(), derived);
    index = static_cast<std::size_t>(it - _options.begin());
  }
  UpdateDropDown(index);
  OnTypeCategoryChanged();
}

void CategoryDataContainer::OnTypeCategoryChanged() {
  const bool pack = SelectedRemoteLevelType() == RemoteLevelType::ThemedPack;
  // The folder may have been chosen since the last Reset, so its category is looked up again. It
  // is added and selected only when it is not listed yet; otherwise the current selection stays.
  if (pack) {
    const std::string derived = DerivedCategory();
    if (!derived.empty()) {
      auto it = std::find(_options.begin(), _options.end(), derived);
      if (it == _options.end()) {
        _options.push_back(derived);
        UpdateDropDown(_options.size() - 1);
      }
    }
  }
  RefreshVisibility();
}

// Next is hidden while the sub-panel is open, so a name being typed has to be saved or cancelled
// before going on.
void CategoryDataContainer::RefreshVisibility() {
  const bool pack = SelectedRemoteLevelType() == RemoteLevelType::ThemedPack;
  const bool adding = _addNewCategoryContainer->ActiveSelf();
  _categoryObjects[0]->SetActive(pack);
  for (std::size_t i = 1; i < _categoryObjects.size(); ++i) _categoryObjects[i]->SetActive(pack && !adding);
  _next->GetNode().SetActive(!adding);
}

void CategoryDataContainer::OnAddNewValue() {
  // The sub-panel is made active first, so the field is already showing when it is cleared of
  // earlier text and given the focus.
  _addNewCategoryContainer->SetActive(true);
  RefreshVisibility();
  _categoryIdInputField->Clear();
  _categoryIdInputField->Focus();
}

// An empty name is logged and leaves the sub-panel open for another try. Any other goes in as
// typed, without the "category_" prefix that derived names get, and is selected.
void CategoryDataContainer::OnSaveCategoryButtonPressed() {
  const std::string input = _categoryIdInputField->Value();
  if (input.empty()) {
    RemoteLevelsLogger::Log([&] { return "One or both input fields are empty. CategoryId: " + input; },
                            LogSeverity::Debug);
    return;
  }
  _options.push_back(input);
  UpdateDropDown(_options.size() - 1);
  // Cancelling only closes the sub-panel and releases the focus, so it also serves as the last
  // step of a save; the name is already in _options.
  OnCancelAddCategoryButtonPressed();
}

void CategoryDataContainer::OnCancelAddCategoryButtonPressed() {
  _addNewCategoryContainer->SetActive(false);
  _focus.Focus(nullptr);
  RefreshVisibility();
}

// Replaces the whole list in the dropdown. No index means the first entry.
void CategoryDataContainer::UpdateDropDown(std::optional<std::size_t> index) {
  _dropdown->SetOptions(_options, index ? index : std::optional<std::size_t>(0));
}

// Without a handler in onNext the button does nothing.
void CategoryDataContainer::OnNextButtonPreset() {
  if (onNext) onNext();
}

// Returns the category whatever the type is, so a caller has to check SelectedRemoteLevelType
// before using it. Empty before OnCreate.
std::string CategoryDataContainer::SelectedValue() const { return _dropdown ? _dropdown->SelectedValue() : ""; }

// Daily is the fallback: it is returned for index 0, for no selection and before OnCreate.
RemoteLevelType CategoryDataContainer::SelectedRemoteLevelType() const {
  auto index = _typeDropdown ? _typeDropdown->SelectedIndex() : std::nullopt;
  return index && *index == 1 ? RemoteLevelType::ThemedPack : RemoteLevelType::Daily;
}

}  // namespace cw
