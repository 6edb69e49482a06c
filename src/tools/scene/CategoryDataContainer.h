#pragma once
// The category panel of the tool scene: the crossword type (Daily or ThemedPack), for themed packs
// the catalogue category (the catalogue's pack categories plus the one the bulk folder's name
// suggests), and a sub-panel to add a new category by name. Next hands over to the scene: after
// a preview it goes on to level selection, on the bulk-import panel it runs the bulk import.
// Enabling the panel resets it from the remote level store's catalogue.
//
// Two per tool scene (category and bulk import), each on its own node, which owns it. The remote
// level store and the focus outlive it.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "levels/RemoteLevelsRecords.h"
#include "levels/RemoteLevelsSystem.h"

namespace cw {

class Button;
class Node;
class TextInputFocus;
class UI_OptionSelector;
class UI_TextInput;

class CategoryDataContainer : public Component {
 public:
  // `bulkImportPath` reads the folder of the bulk import (empty before one is chosen).
  CategoryDataContainer(RemoteLevelsSystem& system, TextInputFocus& focus, std::string title,
                        std::function<std::string()> bulkImportPath);

  void Reset();
  void OnAddNewValue();
  void OnSaveCategoryButtonPressed();
  void OnCancelAddCategoryButtonPressed();
  void OnTypeCategoryChanged();
  void UpdateDropDown(std::optional<std::size_t> index);
  void OnNextButtonPreset();

  [[nodiscard]] std::string SelectedValue() const;
  [[nodiscard]] RemoteLevelType SelectedRemoteLevelType() const;
  [[nodiscard]] const std::vector<std::string>& Options() const { return _options; }
  [[nodiscard]] UI_OptionSelector& TypeDropdown() const { return *_typeDropdown; }
  [[nodiscard]] UI_OptionSelector& Dropdown() const { return *_dropdown; }
  [[nodiscard]] UI_TextInput& CategoryIdInputField() const { return *_categoryIdInputField; }
  [[nodiscard]] Node& AddNewCategoryContainer() const { return *_addNewCategoryContainer; }

  std::function<void()> onNext;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  // "category_" + the bulk folder's words; empty when the folder suggests none.
  [[nodiscard]] std::string DerivedCategory() const;
  // The category parts show for themed packs; the list and its add button give way to the sub-panel.
  void RefreshVisibility();

  RemoteLevelsSystem& _system;
  TextInputFocus& _focus;
  std::string _title;
  std::function<std::string()> _bulkImportPath;
  std::vector<std::string> _options;
  UI_OptionSelector* _typeDropdown = nullptr;
  UI_OptionSelector* _dropdown = nullptr;
  Button* _addButton = nullptr;
  Button* _next = nullptr;
  Node* _addNewCategoryContainer = nullptr;
  UI_TextInput* _categoryIdInputField = nullptr;
  std::vector<Node*> _categoryObjects;  // the label first, then the list and its add button
};

}  // namespace cw
