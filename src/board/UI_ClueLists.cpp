/*
 * Lists the clues of the crossword in play next to the board and keeps them in step with the
 * selected tile and the word direction. Layout measures the canvas first: it either centres the
 * game's column and hides the lists, or places both and lets PlaceLists size them. Reload fills
 * the rows from the level and ends in Highlight, which colours them through HighlightFor. RowAt
 * makes rows on demand and they are reused for later crosswords, so a row stands for its
 * wordNumber, not its index. Reload and the highlight do nothing while the node is hidden, so
 * Layout has to show it first.
 */
#include "board/UI_ClueLists.h"

#include <algorithm>
#include <cmath>

#include "board/Appearance.h"
#include "board/BoardManager.h"
#include "board/ScreenLook.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"
#include "framework/localization/UIText_Localized.h"
#include "model/GameLevelData.h"
#include "model/Tile.h"

namespace cw {

namespace {

using namespace look;
constexpr float kTitleHeight = 48.0f;
constexpr float kRowHeight = 64.0f;
constexpr float kRowSpacing = 6.0f;
constexpr float kNumberWidth = 52.0f;
// Side by side from this width of the two lists together; above each other below it.
constexpr float kSideBySide = 2.0f * 300.0f + UI_ClueLists::kGap;

// Null entries are skipped and the rest sorted by clue number, as the level's own order is not
// relied on. The pointers still belong to the level, so the result must not outlive it.
std::vector<const Word*> WordsOf(const GameLevelData& level, WordDirection direction) {
  std::vector<const Word*> words;
  for (const auto& word : level.Words)
    if (word && word->direction == direction) words.push_back(word.get());
  std::sort(words.begin(), words.end(), [](const Word* a, const Word* b) { return a->number < b->number; });
  return words;
}

}  // namespace

UI_ClueLists& UI_ClueLists::Build(Node& column, ClueListsLinks links) {
  Node& node = column.CreateChild("ClueLists");
  node.SetPivot({0.0f, 0.0f});
  // Starts hidden; Layout shows the node once it finds enough room on the canvas.
  node.SetActive(false);
  return node.AddComponent<UI_ClueLists>(links);
}

void UI_ClueLists::OnCreate() {
  // The directions must be set before the first row is made, since RowAt copies list.direction
  // into the row's tap handler.
  _across.direction = WordDirection::Across;
  _down.direction = WordDirection::Down;
  BuildList(_across, "Across", "across");
  BuildList(_down, "Down", "down");
  UIBehaviour_Component::OnCreate();
}

void UI_ClueLists::BuildList(List& list, const char* name, const char* titleKey) {
  // The sizes here are provisional: PlaceLists replaces them for the real canvas. The node name
  // "Title" matters, as PlaceLists and SetLook find the title by it.
  Node& node = Place(GetNode(), name, {0.0f, 0.0f, kMinListsWidth, 400.0f});
  node.AddComponent<Image>(_look.listFill, ImageShape::RoundedRectangle, 20.0f);
  Node& title = Place(node, "Title", {16.0f, 6.0f, kMinListsWidth - 32.0f, kTitleHeight - 8.0f});
  AddLocalizedText(title, _links.localization, titleKey, Style("Bold", 26, TextAlign::Left), Color::White())
      .SetAutoSize(14);
  Node& scroll = Place(node, "Scroll", {8.0f, kTitleHeight, kMinListsWidth - 16.0f, 400.0f - kTitleHeight - 8.0f});
  scroll.SetClipsChildren(true);
  scroll.AddComponent<HitArea>();
  Node& rows = Place(scroll, "Rows", {0.0f, 0.0f, kMinListsWidth - 16.0f, 0.0f});
  list.node = &node;
  list.scroll = &scroll;
  list.rows = &rows;
  list.scrollArea = &scroll.AddComponent<ScrollArea>();
  list.scrollArea->SetContent(&rows);
}

// Makes rows up to `index` and returns that one. The reference points into the vector, so a later
// call that adds a row can invalidate it; Reload finishes with one row before asking for the next.
UI_ClueLists::Row& UI_ClueLists::RowAt(List& list, std::size_t index) {
  while (list.rowViews.size() <= index) {
    Row row;
    const float rowHeight = RowHeight();
    Node& node = Place(*list.rows, "Row", {0.0f, 0.0f, _rowWidth, rowHeight});
    row.node = &node;
    row.background = &node.AddComponent<Image>(_look.rowFill, ImageShape::RoundedRectangle, 14.0f);
    auto& button = node.AddComponent<Button>();
    button.SetTargetGraphic(row.background);
    const WordDirection direction = list.direction;
    const std::size_t slot = list.rowViews.size();
    List* owner = &list;
    // The handler keeps the list and the slot, not a Row pointer, because rowViews moves its rows
    // as it grows. It reads wordNumber at the tap, so a reused row selects the word it shows now.
    // The last argument gives across rows even and down rows odd numbers: slot 3 is 6 across and 7
    // down.
    button.onClick.Subscribe(this, SimpleEvent::Callback([this, owner, slot, direction] {
                               SelectWord(direction, owner->rowViews[slot].wordNumber);
                             }),
                             static_cast<std::uint64_t>(slot) * 2 + (direction == WordDirection::Down ? 1 : 0));
    Node& number = Place(node, "Number", {8.0f, 0.0f, NumberWidth() - 8.0f, rowHeight});
    row.number = &number.AddComponent<Text>("", Style("Bold", ScaledFont(22, _look.textScale), TextAlign::Center),
                                            _look.rowText);
    row.number->SetAutoSize(12);
    Node& clue = Place(node, "Clue", {NumberWidth(), 4.0f, _rowWidth - 4.0f - NumberWidth() - 12.0f, rowHeight - 8.0f});
    TextStyle clueStyle = Style("Regular", ScaledFont(20, _look.textScale), TextAlign::Left);
    clueStyle.wrap = true;
    row.clue = &clue.AddComponent<Text>("", clueStyle, _look.rowText);
    row.clue->SetAutoSize(12);
    list.rowViews.push_back(row);
  }
  return list.rowViews[index];
}

void UI_ClueLists::Activated() {
  UIBehaviour_Component::Activated();
  _links.safeArea.onChanged.Subscribe(this, &UI_ClueLists::Layout);
  _links.onGameScreenShowed.Subscribe(this, &UI_ClueLists::ReloadNextFrame);
  _links.onWordDirectionChangedEvent.Subscribe(this, &UI_ClueLists::Highlight);
  Tile::OnTileSelected.Subscribe(this, &UI_ClueLists::OnTileSelected);
  Layout();
  ReloadNextFrame();
}

void UI_ClueLists::Deactivated() {
  _links.safeArea.onChanged.Unsubscribe(this, &UI_ClueLists::Layout);
  _links.onGameScreenShowed.Unsubscribe(this, &UI_ClueLists::ReloadNextFrame);
  _links.onWordDirectionChangedEvent.Unsubscribe(this, &UI_ClueLists::Highlight);
  Tile::OnTileSelected.Unsubscribe(this, &UI_ClueLists::OnTileSelected);
  // The waiting routine captures this, so it must not run once the view is inactive or destroyed.
  _links.scheduler.Kill(_pending);
  _pending = 0;
  UIBehaviour_Component::Deactivated();
}

void UI_ClueLists::OnDestroy() {
  _links.scheduler.Kill(_pending);
  UIBehaviour_Component::OnDestroy();
}

bool UI_ClueLists::Shown() const { return GetNode().ActiveSelf(); }

// Lists need at least 300 units beside the 540 column and three gaps of 24, so they appear from a
// canvas width of 912. At 1440 the room is 828 and the column starts at 24; at 1920 the lists stop
// at 1000 and the column starts at 178. Without a parent or a scene nothing is placed.
void UI_ClueLists::Layout() {
  Node& node = GetNode();
  Node* column = node.Parent();
  const Scene* scene = column ? Scene::Of(*column) : nullptr;
  if (!column || !scene) return;
  const SizeF canvas = scene->CanvasSize();
  const float room = canvas.width - kColumnWidth - 3.0f * kGap;
  if (room < kMinListsWidth) {
    CentreColumn(*column, kColumnWidth);
    node.SetActive(false);
    return;
  }
  // The column and the lists side by side, the pair in the middle of the canvas.
  const float listsWidth = std::min(room, 1000.0f);
  const float left = (canvas.width - (kColumnWidth + kGap + listsWidth)) / 2.0f;
  // Anchored to the left edge over the full height, with the pivot on its left side, so the
  // anchored x is the column's left edge. The lists are a child of the column and move with it,
  // which is why their own x is counted from there.
  column->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  column->SetPivot({0.0f, 0.5f});
  column->SetSizeDelta({kColumnWidth, 0.0f});
  column->SetAnchoredPosition({left, 0.0f});
  const float height = canvas.height - 2.0f * kGap;
  node.SetRect({kColumnWidth + kGap, kGap, listsWidth, height});
  const bool wasShown = node.ActiveSelf();
  node.SetActive(true);
  PlaceLists(listsWidth, height);
  // Turned wide while a crossword is open: the lists have not had its clues yet.
  if (!wasShown && IsActive()) ReloadNextFrame();
}

// At a width of 828 the lists stand side by side, each 402 wide with 386 for the rows. At 300,
// below the limit of 624, they are stacked: a height of 912 gives two of 444, the second at 468.
// Existing rows are resized here, but their vertical positions and the column's height are left to
// Reload.
void UI_ClueLists::PlaceLists(float width, float height) {
  const bool sideBySide = width >= kSideBySide;
  const float listWidth = sideBySide ? (width - kGap) / 2.0f : width;
  const float listHeight = sideBySide ? height : (height - kGap) / 2.0f;
  _rowWidth = listWidth - 16.0f;
  for (List* list : {&_across, &_down}) {
    const bool second = list == &_down;
    const RectF rect{sideBySide && second ? listWidth + kGap : 0.0f, !sideBySide && second ? listHeight + kGap : 0.0f,
                     listWidth, listHeight};
    list->node->SetRect(rect);
    if (Node* title = list->node->FindChild("Title")) title->SetRect({16.0f, 6.0f, listWidth - 32.0f, kTitleHeight - 8.0f});
    list->scroll->SetRect({8.0f, kTitleHeight, _rowWidth, listHeight - kTitleHeight - 8.0f});
    const RectF rows = list->rows->LocalRect();
    list->rows->SetSize({_rowWidth, rows.h});
    for (Row& row : list->rowViews) {
      row.node->SetSize({_rowWidth - 4.0f, RowHeight()});
      row.clue->GetNode().SetSize({_rowWidth - 4.0f - NumberWidth() - 12.0f, RowHeight() - 8.0f});
    }
  }
}

// Replaces a reload that is still waiting, so several events in one frame lead to a single Reload.
void UI_ClueLists::ReloadNextFrame() {
  _links.scheduler.Kill(_pending);
  _pending = _links.scheduler.NextFrame([this] {
    // Cleared first, so a later Kill is not given the handle of a routine that has already run.
    _pending = 0;
    Reload();
  });
}

void UI_ClueLists::Reload() {
  if (!Shown()) return;
  const GameLevelData& level = *_links.levelManager.ActiveLevelData();
  for (List* list : {&_across, &_down}) {
    const std::vector<const Word*> words = WordsOf(level, list->direction);
    for (std::size_t i = 0; i < words.size(); ++i) {
      Row& row = RowAt(*list, i);
      row.wordNumber = words[i]->number;
      row.node->SetName(std::string(list->direction == WordDirection::Across ? "ClueAcross" : "ClueDown") +
                        std::to_string(words[i]->number));
      // Inset a little: the clip of the scrolling column falls on whole pixels.
      row.node->SetRect({2.0f, static_cast<float>(i) * (RowHeight() + kRowSpacing), _rowWidth - 4.0f, RowHeight()});
      row.number->SetText(std::to_string(words[i]->number));
      row.clue->SetText(words[i]->clue.empty() ? words[i]->word : words[i]->clue);
      row.node->SetActive(true);
    }
    // Rows left over from a longer crossword are kept for reuse but hidden, and lose their clue
    // name so that a search by name does not find an old one.
    for (std::size_t i = words.size(); i < list->rowViews.size(); ++i) {
      list->rowViews[i].node->SetActive(false);
      list->rowViews[i].node->SetName("Row");
    }
    // There is no spacing after the last row: three rows of 64 with gaps of 6 make 204. An empty
    // list gets 0, not a negative height.
    const float height = words.empty() ? 0.0f : static_cast<float>(words.size()) * (RowHeight() + kRowSpacing) - kRowSpacing;
    list->rows->SetRect({0.0f, 0.0f, _rowWidth, height});
  }
  Highlight();
}

// A tile is announced as selected before the level records it: the lists follow the tile.
void UI_ClueLists::OnTileSelected(Tile& tile) { HighlightFor(&tile); }

// Uses the selection the level has recorded, which suits a direction change or a reload; a tile
// just being selected goes straight to HighlightFor instead.
void UI_ClueLists::Highlight() {
  if (!Shown()) return;
  HighlightFor(_links.levelManager.ActiveLevelData()->SelectedTile());
}

void UI_ClueLists::HighlightFor(const Tile* selected) {
  if (!Shown()) return;
  const GameLevelData& level = *_links.levelManager.ActiveLevelData();
  for (List* list : {&_across, &_down}) {
    // With no tile selected, or no word through it in this direction, word is null and the whole
    // list returns to its plain colours.
    const Word* word = selected ? level.GetWord(*selected, list->direction) : nullptr;
    const bool current = list->direction == level.D;
    for (Row& row : list->rowViews) {
      // Hidden rows keep the wordNumber of an earlier crossword, so the number alone could match a
      // row that is not in use.
      const bool lit = word && row.node->ActiveSelf() && row.wordNumber == word->number;
      row.background->SetColor(!lit ? _look.rowFill : current ? _look.current : _look.crossing);
      const Color text = !lit ? _look.rowText : current ? _look.currentText : _look.crossingText;
      row.number->SetColor(text);
      row.clue->SetColor(text);
      row.clue->SetFace(lit && current && _look.boldCurrent ? "Bold" : "Regular");
      // The crossing word's list is not scrolled; its row is lit wherever it happens to be.
      if (lit && current) list->scrollArea->ScrollToChild(*row.node, 0.2);
    }
  }
}

// Rows and the number column grow with the text but never shrink below the normal size: a scale of
// 1.3 gives 83 and 68, a scale of 0.8 keeps 64 and 52.
float UI_ClueLists::RowHeight() const { return std::round(kRowHeight * std::max(1.0f, _look.textScale)); }
float UI_ClueLists::NumberWidth() const { return std::round(kNumberWidth * std::max(1.0f, _look.textScale)); }

// Restyles the rows that exist; RowAt reads _look for those made later. Layout then Reload follow
// in that order, because taller rows need new positions and Reload uses the _rowWidth that Layout
// sets.
void UI_ClueLists::SetLook(const ClueListsLook& look) {
  _look = look;
  for (List* list : {&_across, &_down}) {
    if (auto* fill = list->node->GetComponent<Image>()) fill->SetColor(_look.listFill);
    if (Node* title = list->node->FindChild("Title"))
      if (auto* text = title->GetComponent<Text>()) {
        text->SetColor(_look.title);
        text->SetFontSize(ScaledFont(26, _look.textScale));
      }
    for (Row& row : list->rowViews) {
      row.number->SetFontSize(ScaledFont(22, _look.textScale));
      row.clue->SetFontSize(ScaledFont(20, _look.textScale));
      row.number->GetNode().SetSize({NumberWidth() - 8.0f, RowHeight()});
      row.clue->GetNode().SetRect({NumberWidth(), 4.0f, _rowWidth - 4.0f - NumberWidth() - 12.0f, RowHeight() - 8.0f});
    }
  }
  Layout();
  Reload();
}

// Direction and number are both needed, since an across and a down word can share a number. If
// nothing matches, the board's selection stays as it is.
void UI_ClueLists::SelectWord(WordDirection direction, int number) {
  const GameLevelData& level = *_links.levelManager.ActiveLevelData();
  for (const auto& word : level.Words)
    if (word && word->direction == direction && word->number == number) {
      _links.boardManager.SelectWord(*word);
      return;
    }
}

}  // namespace cw
