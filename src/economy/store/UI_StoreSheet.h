#pragma once
// The local store's confirmation sheet: the presenter LocalStore asks to confirm a purchase.
// Below its node ("StoreSheet", over the whole canvas, above every screen, popup and
// advertisement card) it builds a dimmed backdrop that takes every tap and a sheet along the
// bottom edge with the product's title (StoreTitle), its price (StorePrice) and the buttons
// StoreConfirm and StoreCancel. Nothing is shown until the store asks.
//
// Holds no state beyond what is on screen and the answer callback of the sheet that is up. Owned
// by its node; taken down with the sheet up, it cancels.

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "platform/purchases/LocalStore.h"

namespace cw {

class Node;
class Text;

class UI_StoreSheet final : public Component, public IStorePresenter {
 public:
  static constexpr int kSortingOrder = 600;
  static constexpr float kSheetHeight = 320.0f;

  struct Texts {
    std::string confirm = "Buy";
    std::string cancel = "Cancel";
  };

  // Creates the node "StoreSheet" over the whole of `parent` with the view on it.
  static UI_StoreSheet& Create(Node& parent, Texts texts);
  static UI_StoreSheet& Create(Node& parent) { return Create(parent, Texts{}); }

  explicit UI_StoreSheet(Texts texts) : _texts(std::move(texts)) {}

  void ShowConfirmation(const Product& product, std::function<void(bool confirmed)> onChoice) override;

  // The back key cancels the sheet that is up; false when none is up.
  bool Back();
  [[nodiscard]] bool Shown() const { return static_cast<bool>(_onChoice); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Answer(bool confirmed);
  void Confirm() { Answer(true); }
  void Cancel() { Answer(false); }

  Texts _texts;
  Node* _content = nullptr;
  Text* _title = nullptr;
  Text* _price = nullptr;
  std::function<void(bool)> _onChoice;
};

}  // namespace cw
