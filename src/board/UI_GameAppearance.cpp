#include "board/UI_GameAppearance.h"

#include <algorithm>
#include <cmath>

#include "board/BoardManager.h"
#include "board/TileView.h"
#include "board/UI_ClueLists.h"
#include "board/UI_ScreenPalette.h"
#include "board/keyboard/KeyboardView.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

namespace {

// The sizes the screen builds its texts at (the normal text size).
constexpr int kClueFont = 22;
constexpr int kTitleFont = 26;
// Never shorter than this, so the arrows keep their touch size.
constexpr float kMinClueBarHeight = 56.0f;
constexpr float kBackdropBleed = 4096.0f;

template <typename T>
T* Part(Node& content, std::string_view path) {
  Node* node = content.Find(path);
  return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

UI_GameAppearance& UI_GameAppearance::Attach(Node& content, const GameAppearanceLinks& links, RectF tilesRect,
                                             RectF clueBarRect) {
  return content.AddComponent<UI_GameAppearance>(links, tilesRect, clueBarRect);
}

UI_GameAppearance::UI_GameAppearance(const GameAppearanceLinks& links, RectF tilesRect, RectF clueBarRect)
    : _palette(links.palette), _textSize(links.textSize), _board(links.board), _tilesRect(tilesRect),
      _clueBarRect(clueBarRect) {}

void UI_GameAppearance::OnCreate() {
  Node& content = GetNode();
  // The screen's own backdrop, below everything, so a palette can paint behind the board. The
  // content is the phone's column, which a wide window shows beside the clue lists: the backdrop
  // reaches far out to both sides, so it fills any window (and goes with the content when the
  // screen closes).
  Node& backdrop = content.CreateChild("Backdrop");
  backdrop.Stretch(-kBackdropBleed, 0.0f, -kBackdropBleed, 0.0f);
  backdrop.SetAsFirstSibling();
  _backdrop = &backdrop.AddComponent<Image>(PaletteFor(PaletteId::Normal).background);
  _backdrop->SetRaycastTarget(false);

  for (const char* name : {"GameHome", "GameTimer", "PencilToggle/Off"})
    if (auto* image = Part<Image>(content, name)) _buttons.push_back(image);
  if (Node* boosters = content.FindChild("Boosters"))
    for (std::size_t i = 0; i < boosters->ChildCount(); ++i) {
      Node& button = boosters->Child(i);
      if (auto* normal = Part<Image>(button, "Normal")) _buttons.push_back(normal);
      if (auto* counter = Part<Image>(button, "Counter")) _counters.push_back(counter);
      if (auto* cost = Part<Text>(button, "Cost/Value")) _barTexts.push_back(cost);
    }
  _title = Part<Text>(content, "GameTitle");
  if (_title) _barTexts.push_back(_title);
  if (auto* time = Part<Text>(content, "GameTimer/Time")) _barTexts.push_back(time);
  if (auto* coins = Part<Text>(content, "Coins/CoinsCounter")) _barTexts.push_back(coins);
  _coins = Part<Image>(content, "Coins");
  _tiles = content.FindChild("Tiles");
  _clueBar = content.FindChild("ClueBar");
  if (_clueBar) {
    _clueBarImage = _clueBar->GetComponent<Image>();
    _clue = Part<Text>(*_clueBar, "Clue");
    for (const char* name : {"PreviousWord", "NextWord"})
      if (Node* arrow = _clueBar->FindChild(name)) _arrows.push_back(arrow);
  }
  if (Node* keyboard = content.FindChild("Keyboard")) _keyboard = keyboard->GetComponent<KeyboardView>();
  if (Node* lists = content.FindChild("ClueLists")) _clueLists = lists->GetComponent<UI_ClueLists>();
  // The solved banner is built in the normal look, as the popups are, and repainted as they are.
  if (Node* banner = content.FindChild("SolvedBanner")) banner->AddComponent<UI_ScreenPalette>(_palette);
}

void UI_GameAppearance::Activated() {
  UIBehaviour_Component::Activated();
  _palette.Subscribe(this, &UI_GameAppearance::Apply);
  _textSize.Subscribe(this, &UI_GameAppearance::Apply);
  Apply();
}

void UI_GameAppearance::Deactivated() {
  UIBehaviour_Component::Deactivated();
  _palette.Unsubscribe(this, &UI_GameAppearance::Apply);
  _textSize.Unsubscribe(this, &UI_GameAppearance::Apply);
}

void UI_GameAppearance::Apply() {
  _paletteId = PaletteFromName(_palette.Value());
  _textSizeId = TextSizeFromName(_textSize.Value());
  const GamePalette& palette = PaletteFor(_paletteId);
  ApplyPalette(palette);
  ApplyTextSize(TextScale(_textSizeId));
  if (_clueLists)
    _clueLists->SetLook(ClueListsLook{palette.listFill, palette.listTitle, palette.listRow, palette.listRowText,
                                      palette.listCurrent, palette.listCurrentText, palette.listCrossing,
                                      palette.listCrossingText, palette.tiles.shapeCues, TextScale(_textSizeId)});
}

void UI_GameAppearance::ApplyPalette(const GamePalette& palette) {
  _backdrop->SetColor(palette.background);
  for (Image* button : _buttons) button->SetColor(palette.buttonFill);
  for (Text* text : _barTexts) text->SetColor(palette.barText);
  for (Image* counter : _counters) counter->SetColor(palette.counterFill);
  if (_coins) _coins->SetColor(palette.coinsFill);
  if (_clueBarImage) _clueBarImage->SetColor(palette.clueBarFill);
  if (_clue) _clue->SetColor(palette.clueText);
  // Every view of the block, also those the crossword in play leaves hidden.
  if (_tiles)
    for (TileView* view : _tiles->GetComponentsInChildren<TileView>(true)) view->SetLook(palette.tiles);
  if (_keyboard) _keyboard->SetLook(palette.keyboard);
}

// The clue bar keeps its bottom edge above the keyboard and grows upwards with the text; the
// board above it shrinks by as much and its tiles refit.
void UI_GameAppearance::ApplyTextSize(float scale) {
  if (_title) _title->SetFontSize(ScaledFont(kTitleFont, scale));
  if (!_clueBar) return;
  const float height = std::max(kMinClueBarHeight, std::round(_clueBarRect.h * scale));
  const float bottom = _clueBarRect.y + _clueBarRect.h;
  const float gap = _clueBarRect.y - (_tilesRect.y + _tilesRect.h);
  _clueBar->SetRect({_clueBarRect.x, bottom - height, _clueBarRect.w, height});
  for (Node* arrow : _arrows) {
    const float width = arrow->Size().width;
    arrow->SetSize({width, height});
    if (Node* icon = arrow->FindChild("Icon")) {
      const SizeF size = icon->Size();
      icon->SetRect({(width - size.width) / 2.0f, (height - size.height) / 2.0f, size.width, size.height});
    }
  }
  if (_clue) {
    _clue->GetNode().SetSize({_clue->GetNode().Size().width, height - 8.0f});
    _clue->SetFontSize(ScaledFont(kClueFont, scale));
  }
  if (_tiles) {
    const float tilesHeight = std::max(0.0f, bottom - height - gap - _tilesRect.y);
    if (std::abs(_tiles->Size().height - tilesHeight) > 0.5f) {
      _tiles->SetSize({_tilesRect.w, tilesHeight});
      if (_board.TilesContainer() == _tiles) _board.RefitTiles();
    }
  }
}

}  // namespace cw
