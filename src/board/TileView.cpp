#include "board/TileView.h"

#include <algorithm>
#include <cmath>

#include "board/BoardManager.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/Scene.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBehaviour.h"

namespace cw {

namespace {

// Proportions of the drawn parts to the tile's side.
constexpr float kCornerRadius = 0.14f;
constexpr float kShadowDrop = 0.07f;
constexpr float kSpecialRim = 0.06f;
constexpr float kMarkerSize = 0.2f;
constexpr float kLetterSize = 0.62f;
constexpr float kNumberSize = 0.27f;

// Adds a child stretched over its parent, so the part follows the face when SetSize changes it.
Node& Part(Node& parent, const char* name) {
  Node& node = parent.CreateChild(name);
  node.Stretch();
  return node;
}

TextStyle LetterStyle(TextAlign align, TextVerticalAlign verticalAlign, const char* face) {
  TextStyle style;
  style.face = face;
  style.align = align;
  style.verticalAlign = verticalAlign;
  style.wrap = false;
  return style;
}

}  // namespace

TileView::TileView(TileViewLinks links)
    : _boardManager(links.boardManager),
      _levelManager(links.levelManager),
      _scheduler(links.scheduler),
      _tweens(links.tweens),
      _onWordDirectionChangedEvent(links.onWordDirectionChangedEvent),
      _seeWrongActivatedVariable(links.seeWrongActivatedVariable),
      _look(links.look),
      _clickAudioData(std::move(links.clickSound)) {}

TileView::~TileView() = default;

void TileView::OnCreate() {
  Node& node = GetNode();
  node.KillTweensOnDestroy(_tweens);
  _layoutElement = node.GetComponent<LayoutElement>();
  if (!_layoutElement) _layoutElement = &node.AddComponent<LayoutElement>();

  Node& face = node.CreateChild("Face");
  face.KillTweensOnDestroy(_tweens);
  _face = &face;
  // The tap area: board tiles are hit by the raycast but are not interface elements, so a tap is
  // "over the interface" only when something really covers the board.
  _collider = &face.AddComponent<HitArea>(false);

  _highlight = &Part(face, "Highlight").AddComponent<Image>(_look.specialColor, ImageShape::RoundedRectangle);
  _shadow = &Part(face, "Shadow").AddComponent<Image>(_look.activeColor, ImageShape::RoundedRectangle);
  _shadow->SetTint(_look.shadowTint);
  _background = &Part(face, "Background").AddComponent<Image>(_look.activeColor, ImageShape::RoundedRectangle);
  Node& marker = face.CreateChild("Marker");
  marker.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
  marker.SetPivot({1.0f, 0.0f});
  _marker = &marker.AddComponent<Image>(_look.markerColor, ImageShape::Ellipse);
  _number = &Part(face, "Number").AddComponent<Text>(
      "", LetterStyle(TextAlign::Left, TextVerticalAlign::Top, "Medium"), _look.numberColor);
  _letter = &Part(face, "Letter").AddComponent<Text>(
      "", LetterStyle(TextAlign::Center, TextVerticalAlign::Middle, "Bold"), _look.regularTextColor);
  // The shape cues of the colour-blind palette, hidden in the others.
  _wordBar = &face.CreateChild("WordBar").AddComponent<Image>(_look.wordBarColor, ImageShape::RoundedRectangle);
  _frame = &Part(face, "Frame").AddComponent<Image>(Color::Rgba(0x00000000), ImageShape::RoundedRectangle);
  _wrongMark = &face.CreateChild("WrongMark").AddComponent<Image>(_look.wrongTextColor, ImageShape::RoundedRectangle);
  _specialMark = &face.CreateChild("SpecialMark").AddComponent<Image>(std::string("mark_star"));
  for (Graphic* g : std::initializer_list<Graphic*>{_highlight, _shadow, _background, _marker, _number, _letter,
                                                    _wordBar, _frame, _wrongMark, _specialMark})
    g->SetRaycastTarget(false);
  _highlight->GetNode().SetActive(false);
  _marker->GetNode().SetActive(false);
  for (Graphic* cue : std::initializer_list<Graphic*>{_wordBar, _frame, _wrongMark, _specialMark})
    cue->GetNode().SetActive(false);
  SetSize(node.Size().width);
}

void TileView::OnDestroy() {
  // The scheduled recolour captures this view, so it must not outlive it.
  if (_pendingColor) _scheduler.Kill(_pendingColor);
  _pendingColor = 0;
  Unsubscribe();
  DetachTileHandlers();
  UIBehaviour_Component::OnDestroy();
}

void TileView::Initialize(Tile& tileData) {
  Subscribe();
  SetStateOnGrid(true);
  _isSpecial = false;
  DetachTileHandlers();
  _data = &tileData;
  _level = _levelManager.ActiveLevelData();
  tileData.ResetEvents(true);
  AttachTileHandlers();
  SetInputLetter();
  SetNumber();
  SetActivated();
  SetSpecial();
  SetTileColorForCurrentState();
  SetTextColorForCurrentState();
  SetMarkerForCurrentState();
  SetSortingOrder();
  // A view taken off the grid while faded out (its screen closed) comes back on an open screen
  // without the Activated that would fade it in.
  if (IsActive() && _fadeTarget < 1.0f) Fade(1.0f);
}

Tile* TileView::Data() const {
  // The tile belongs to its game: once that game is gone (another level took its place and the
  // store dropped it) the view must not reach into it any more.
  return _level.expired() ? nullptr : _data;
}

// The flag makes repeated calls harmless: Initialize and Activated may both subscribe without a
// handler running twice.
void TileView::Subscribe() {
  if (_subscribed) return;
  _subscribed = true;
  _onWordDirectionChangedEvent.Subscribe(this, &TileView::SetTileColorForCurrentStateDelayed);
  _seeWrongActivatedVariable.Subscribe(this, &TileView::SetTextColorForCurrentState);
}

void TileView::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  _onWordDirectionChangedEvent.Unsubscribe(this, &TileView::SetTileColorForCurrentStateDelayed);
  _seeWrongActivatedVariable.Unsubscribe(this, &TileView::SetTextColorForCurrentState);
}

void TileView::AttachTileHandlers() {
  Tile* tile = Data();
  if (!tile) return;
  // Detaching first keeps a second attach to the same tile from doubling its handlers.
  DetachTileHandlers();
  tile->OnLetterInputChanged.Subscribe(this, &TileView::SetInputLetter);
  tile->OnNumberChanged.Subscribe(this, &TileView::SetNumber);
  // Activation has two handlers: the tap area follows at once, while the colour waits for the next
  // frame with the other recolours.
  tile->OnActivatedStateChanged.Subscribe(this, &TileView::SetActivated);
  tile->OnActivatedStateChanged.Subscribe(this, &TileView::SetTileColorForCurrentStateDelayed);
  tile->OnSpecialStateChanged.Subscribe(this, &TileView::SetSpecial);
  tile->OnEditableStateChanged.Subscribe(this, &TileView::SetMarkerForCurrentState);
  tile->OnSelectionStateChanged.Subscribe(this, &TileView::SetTileColorForCurrentStateDelayed);
  tile->OnSortingOrderChanged.Subscribe(this, &TileView::SetSortingOrder);
}

// Mirrors AttachTileHandlers entry for entry; a handler added there needs its counterpart here.
// When the game is gone its tiles are gone too, so there is nothing to detach from.
void TileView::DetachTileHandlers() {
  Tile* tile = Data();
  if (!tile) return;
  tile->OnLetterInputChanged.Unsubscribe(this, &TileView::SetInputLetter);
  tile->OnNumberChanged.Unsubscribe(this, &TileView::SetNumber);
  tile->OnActivatedStateChanged.Unsubscribe(this, &TileView::SetActivated);
  tile->OnActivatedStateChanged.Unsubscribe(this, &TileView::SetTileColorForCurrentStateDelayed);
  tile->OnSpecialStateChanged.Unsubscribe(this, &TileView::SetSpecial);
  tile->OnEditableStateChanged.Unsubscribe(this, &TileView::SetMarkerForCurrentState);
  tile->OnSelectionStateChanged.Unsubscribe(this, &TileView::SetTileColorForCurrentStateDelayed);
  tile->OnSortingOrderChanged.Unsubscribe(this, &TileView::SetSortingOrder);
}

// Hiding also takes the cell out of the grid's layout. The view may stay subscribed to the
// direction event and the see-wrong variable, but their handlers find no tile and change nothing.
void TileView::SetStateOnGrid(bool state) {
  _isVisible = state;
  Node& node = GetNode();
  node.SetLocalScale(state ? 1.0f : 0.0f);
  _layoutElement->SetIgnoreLayout(!state);
  node.SetActive(state);
  if (!state) {
    // Has to come before the pointers are cleared, because Data answers null afterwards.
    if (Tile* tile = Data()) tile->ResetEvents(false);
    _data = nullptr;
    _level.reset();
  }
}

void TileView::SetSize(float size) {
  _size = std::max(0.0f, size);
  _face->SetSize({_size, _size});
  const float radius = std::round(_size * kCornerRadius);
  const float drop = std::max(1.0f, std::round(_size * kShadowDrop));
  const float rim = std::max(1.0f, std::round(_size * kSpecialRim));
  _background->SetCornerRadius(radius);
  _shadow->SetCornerRadius(radius);
  _highlight->SetCornerRadius(radius + rim);
  _shadow->GetNode().Stretch(0.0f, drop, 0.0f, -drop);
  _highlight->GetNode().Stretch(-rim, -rim, -rim, -rim - drop);
  const float marker = std::round(_size * kMarkerSize);
  Node& markerNode = _marker->GetNode();
  markerNode.SetSize({marker, marker});
  markerNode.SetAnchoredPosition({-marker * 0.5f, marker * 0.5f});
  const float pad = std::round(_size * 0.07f);
  _number->GetNode().Stretch(pad, pad * 0.5f, pad, pad);
  _letter->GetNode().Stretch(0.0f, pad * 0.6f, 0.0f, 0.0f);
  _letter->SetFontSize(std::max(1, static_cast<int>(std::lround(_size * kLetterSize))));
  _number->SetFontSize(std::max(1, static_cast<int>(std::lround(_size * kNumberSize))));
  // The cues: a bar along the bottom, a frame inside the edge, a slash through the letter, a star
  // in the lower left corner.
  const float bar = std::max(2.0f, std::round(_size * 0.1f));
  Node& barNode = _wordBar->GetNode();
  barNode.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  barNode.SetPivot({0.5f, 1.0f});
  barNode.SetOffsets({pad, -bar - pad * 0.5f}, {-pad, -pad * 0.5f});
  _wordBar->SetCornerRadius(bar / 2.0f);
  _frame->SetCornerRadius(radius);
  _frame->SetOutline(std::max(2.0f, std::round(_size * 0.09f)), _look.cueColor);
  Node& slash = _wrongMark->GetNode();
  slash.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  slash.SetPivot({0.5f, 0.5f});
  slash.SetSize({_size * 0.78f, std::max(2.0f, std::round(_size * 0.07f))});
  slash.SetAnchoredPosition({0.0f, 0.0f});
  slash.SetLocalRotation(-45.0f);
  const float star = std::round(_size * 0.28f);
  Node& starNode = _specialMark->GetNode();
  starNode.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  starNode.SetPivot({0.0f, 1.0f});
  starNode.SetSize({star, star});
  starNode.SetAnchoredPosition({pad * 0.5f, -pad * 0.5f});
}

void TileView::SetLook(const TileLook& look) {
  _look = look;
  _highlight->SetColor(_look.specialColor);
  _shadow->SetTint(_look.shadowTint);
  _marker->SetColor(_look.markerColor);
  _wordBar->SetColor(_look.wordBarColor);
  _frame->SetOutline(_frame->OutlineThickness(), _look.cueColor);
  _specialMark->SetColor(_look.specialMarkColor);
  SetSpecial();
  SetTileColorForCurrentState();
  SetTextColorForCurrentState();
}

void TileView::SetInputLetter() {
  Tile* tile = Data();
  if (!tile) return;
  _letter->SetText(tile->LetterInput().empty() ? tile->PencilLetter() : tile->LetterInput());
  SetTextColorForCurrentState();
}

void TileView::SetNumber() {
  if (Tile* tile = Data()) _number->SetText(tile->Number());
}

void TileView::SetActivated() {
  if (Tile* tile = Data()) _collider->SetEnabled(tile->IsActivated());
}

void TileView::SetSpecial() {
  Tile* tile = Data();
  if (!tile) return;
  _isSpecial = _isSpecial || tile->IsSpecial();
  _highlight->GetNode().SetActive(_isSpecial);
  _specialMark->GetNode().SetActive(_isSpecial && _look.shapeCues);
}

void TileView::ApplyTileColor(Color color) {
  // Keep the alpha a fade has reached: the colour of the state must not undo Fade.
  _background->SetColor(color.WithAlpha(_background->GetColor().a));
  _shadow->SetColor(color.WithAlpha(_shadow->GetColor().a));
}

void TileView::SetTileColorForCurrentState() {
  Tile* tile = Data();
  if (!tile) return;
  const bool selected = tile->IsActivated() && tile->IsSelected();
  bool inWord = false;
  if (tile->IsActivated() && !selected) {
    const int id = tile->ID();
    for (const Tile* wordTile : _levelManager.ActiveLevelData()->SelectedWordTiles())
      if (wordTile && wordTile->ID() == id) inWord = true;
  }
  _frame->GetNode().SetActive(_look.shapeCues && selected);
  _wordBar->GetNode().SetActive(_look.shapeCues && inWord);
  // The letter and number colours may differ on the selected tile.
  if (selected != _shownSelected) {
    _shownSelected = selected;
    SetTextColorForCurrentState();
  }
  if (!tile->IsActivated())
    ApplyTileColor(_look.notActiveColor);
  else if (selected)
    ApplyTileColor(_look.selectedColor);
  else
    ApplyTileColor(inWord ? _look.highlightedColor : _look.activeColor);
}

void TileView::SetTileColorForCurrentStateDelayed() {
  // One pending recolour is enough however many changes arrive in a frame (a selection reaches
  // every tile of the board).
  if (_pendingColor && _scheduler.IsRunning(_pendingColor)) return;
  _pendingColor = _scheduler.NextFrame([this] {
    // Cleared before the recolour, so a change raised from here on can schedule the next one.
    _pendingColor = 0;
    SetTileColorForCurrentState();
  });
}

void TileView::SetTextColorForCurrentState() {
  Tile* tile = Data();
  if (!tile) return;
  const bool selected = tile->IsActivated() && tile->IsSelected();
  _shownSelected = selected;
  _number->SetColor(selected ? _look.selectedNumberColor : _look.numberColor);
  // A pencilled guess is drawn lighter and thinner, and is not judged by see-wrong: it is not an
  // answer yet.
  const bool pencilled = tile->LetterInput().empty() && !tile->PencilLetter().empty();
  _letter->SetFace(pencilled ? "Regular" : "Bold");
  const bool wrong = !pencilled && _seeWrongActivatedVariable.Value() && !tile->IsCorrect();
  _wrongMark->GetNode().SetActive(_look.shapeCues && wrong && !tile->IsEmpty());
  Color color = selected ? _look.selectedRegularTextColor : _look.regularTextColor;
  if (pencilled)
    color = selected ? _look.selectedPencilTextColor : _look.pencilTextColor;
  else if (wrong)
    color = selected ? _look.selectedWrongTextColor : _look.wrongTextColor;
  _letter->SetColor(color);
  _wrongMark->SetColor(color);
}

void TileView::SetMarkerForCurrentState() {
  if (Tile* tile = Data()) _marker->GetNode().SetActive(!tile->IsEditable());
}

void TileView::SetSortingOrder() {
  Tile* tile = Data();
  if (!tile) return;
  // The whole face goes up, letters included, so a tile the tutorial raises above its overlay
  // stays readable.
  if (tile->SortingOrder() == 0)
    _face->ResetSortingOrder();
  else
    _face->SetSortingOrder(tile->SortingOrder());
}

void TileView::Flip(double delay, std::function<void()> onMidPoint) {
  // A flip still under way is ended first, so two never turn the same face.
  if (_flip) _tweens.Kill(_flip, true);
  _flip = cw::Flip(_tweens, *_face, delay, std::move(onMidPoint), 0.2).OnComplete([this] { _flip = 0; });
}

double TileView::TransitionDuration() const {
  // Walks up from this node, so the nearest enclosing screen decides the duration.
  for (const Node* node = &GetNode(); node; node = node->Parent())
    if (const auto* screen = node->GetComponent<UIBehaviour>()) return screen->transitionDuration;
  return 0.0;
}

void TileView::Fade(float value) {
  _fadeTarget = std::clamp(value, 0.0f, 1.0f);
  _tweens.KillAll(_background);
  _tweens.KillAll(_shadow);
  const double seconds = TransitionDuration();
  if (seconds <= 0.0) {
    const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    _background->SetColor(_background->GetColor().WithAlpha(alpha));
    _shadow->SetColor(_shadow->GetColor().WithAlpha(alpha));
    return;
  }
  FadeGraphicTo(_tweens, *_background, value, seconds).SetOwner(_background);
  FadeGraphicTo(_tweens, *_shadow, value, seconds).SetOwner(_shadow);
}

void TileView::Activated() {
  UIBehaviour_Component::Activated();
  // Coming back to the screen: listen again and fade in what Deactivated faded out. The fade
  // belongs to the view, not to its tile: the game it showed may be gone by now (a solved
  // crossword leaves the saved games), and its square must come back all the same.
  if (!_isVisible) return;
  if (Data()) Subscribe();
  Fade(1.0f);
}

void TileView::Deactivated() {
  UIBehaviour_Component::Deactivated();
  if (!_isVisible) return;
  Unsubscribe();
  Fade(0.0f);
}

void TileView::OnPointerClick(const PointerEventData& data) {
  Tile* tile = Data();
  if (!tile || !tile->IsActivated()) return;
  // The face's hit area does not count as interface, so this stops only taps that land on
  // something covering the board.
  if (Scene* scene = GetNode().GetScene(); scene && scene->IsPointerOverUI(data.position)) return;
  if (_clickAudioData) _clickAudioData();
  GameLevelData& level = *_levelManager.ActiveLevelData();
  // Tapping the selected tile again switches between its directions; selecting it once more after
  // the switch lets the level work with the new one.
  if (tile->IsSelected()) {
    _boardManager.SwitchDirection();
    level.SetSelectedTile(*tile);
    return;
  }
  level.SetSelectedTile(*tile);
  // A tile without a word in the current direction takes the other one. The switch is tested on
  // the tapped tile, now selected, so the direction follows the tile that was tapped.
  if (!tile->HasWord(level.D)) _boardManager.SwitchDirection();
}

// For n = 4 this makes 16 views, and index 5 is the second cell of the second row. A count of zero
// or less returns an empty list and leaves the container untouched.
std::vector<TileView*> CreateTileViewBlock(Node& container, int n, const TileViewLinks& links) {
  std::vector<TileView*> views;
  if (n <= 0) return views;
  GridLayoutSettings grid;
  // Starts from the container's own settings, so its cell size and other values survive; only the
  // column constraint and the alignment are replaced.
  if (auto* existing = container.GetComponent<GridLayout>()) grid = existing->Settings();
  grid.constraint = GridConstraint::FixedColumnCount;
  grid.constraintCount = n;
  grid.alignment = ChildAlignment::MiddleCenter;
  if (auto* existing = container.GetComponent<GridLayout>())
    existing->SetSettings(grid);
  else
    container.AddComponent<GridLayout>(grid);
  views.reserve(static_cast<std::size_t>(n * n));
  for (int i = 0; i < n * n; ++i) {
    Node& cell = container.CreateChild("Tile" + std::to_string(i));
    // Set before the view is added, because OnCreate takes its first face size from the node's
    // width.
    cell.SetSize(grid.cellSize);
    views.push_back(&cell.AddComponent<TileView>(links));
  }
  return views;
}

}  // namespace cw
