#pragma once
// The packs screen (state "Packs"): the player's packs and the packs on offer in four areas,
// "played", "completed", calendar collections and premium (BuildPacksListAreas), each shown only
// when it holds a card. The cards are named Pack1, Pack2, ... from the top; a tap makes the pack
// the active one and opens its pack screen (state "Pack"), where it is bought and played. On
// opening it scrolls to the top, rebuilds, and opens the pack-completed popup when a finished
// pack's rewards are due; it rebuilds whenever a pack is purchased while it is open. PacksBack
// (and the back key) go home.

#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/ui/UIBehaviour.h"
#include "model/Pack.h"

namespace cw {

struct ScreenContext;
class ScrollArea;
class Text;
class Image;

class UIBehaviour_PacksList : public UIBehaviour {
 public:
  static constexpr const char* kState = "Packs";

  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);
  UIBehaviour_PacksList(ScreenContext& context, UIStateBase& state);

  void OnOpened() override;
  void OnClosed() override;
  void ReloadView();

 protected:
  void OnCreate() override;

 private:
  float BuildArea(Node& list, const char* titleKey, const std::vector<Pack>& packs, float y, int& number);
  // The width the screen takes on the canvas as it is now: the phone's, or more room on a
  // landscape canvas, where the cards stand in more columns.
  [[nodiscard]] float ContentWidth() const;
  void OnCanvasChanged();

  ScreenContext& _context;
  UIStateBase& _state;
  ScrollArea* _scroll = nullptr;
  Node* _list = nullptr;
  Node* _content = nullptr;
  Node* _title = nullptr;
  Node* _view = nullptr;
  float _width = 0.0f;
  bool _open = false;
};

// One pack card of the list: logo on the pack's colour, title, "Pack", progress or size, and the
// price of a pack still to buy. A tap makes the pack active and opens the pack screen.
class UIButton_Pack : public Component {
 public:
  UIButton_Pack(ScreenContext& context, float width, float height);

  // Shows the pack; none hides the card (logged).
  void Initialize(const std::optional<Pack>& pack);
  [[nodiscard]] std::string GetDescription() const;
  void OnButtonClick();

 protected:
  void OnCreate() override;

 private:
  ScreenContext& _context;
  float _width;
  float _height;
  std::optional<Pack> _pack;
  Image* _top = nullptr;
  Image* _logo = nullptr;
  Text* _title = nullptr;
  Text* _subtitle = nullptr;
  Text* _progressText = nullptr;
  Node* _progress = nullptr;
  Image* _progressFill = nullptr;
  Node* _price = nullptr;
  Text* _priceText = nullptr;
  Node* _lock = nullptr;
  Node* _completed = nullptr;
};

}  // namespace cw
