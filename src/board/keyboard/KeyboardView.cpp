/*
 * Builds the keyboard's scene nodes once from the layout, then only places and recolours them.
 * OnCreate makes a panel, a node per row and a node per key, and SetWidth sizes the root and calls
 * LayoutKeys, which runs again on activation and on each language change heard while active. Rows
 * and keys are matched to the layout by index, while the parts inside a key are found by node name
 * ("Face", "Label", "Glyph", "KeyUp", "Bubble", "Text"), so the names and the order of creation
 * must stay in step with the code that looks them up.
 */
#include "board/keyboard/KeyboardView.h"

#include <algorithm>
#include <cmath>

#include "board/keyboard/UIKeyboard_KeyUpEntryView.h"
#include "board/keyboard/UIKeyboard_KeyUpView.h"
#include "board/keyboard/UIKeyboard_Key_Back.h"
#include "board/keyboard/UIKeyboard_Key_Character.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

namespace {

const Color kKeyShadow = Color::Rgba(0x04143A99);

constexpr float kSidePadding = 6.0f;
constexpr float kTopPadding = 10.0f;
constexpr float kBottomPadding = 14.0f;
// Row height for a reference key width, and the cap that keeps a wide keyboard from growing tall.
constexpr float kRowHeightPerKeyWidth = 1.42f;
constexpr float kMaxRowHeight = 88.0f;
// A phone row holds ten letter keys; wider rows narrow their keys instead of the row.
constexpr float kReferenceKeysPerRow = 10.0f;
// Strips draw over the board and every other row.
constexpr int kStripSortingOrder = 50;
constexpr float kStripLift = 6.0f;
constexpr float kEntryInset = 3.0f;
constexpr float kBubblePadding = 4.0f;

// Sizes derived from the keyboard's width. They are not stored in the view: whoever needs them
// calls MetricsFor again, so they follow the current width.
struct Metrics {
  float referenceKey = 0.0f;
  float rowHeight = 0.0f;
  float gapX = 0.0f;
  float gapY = 0.0f;
  float faceHeight = 0.0f;
  float stripHeight = 0.0f;
  float radius = 0.0f;
  int labelSize = 0;
  int stripLabelSize = 0;
};

// At width 540 the reference key is (540 - 12) / 10 = 52.8, the row 75.0 high, the gaps 6.3 and
// 12.0, the face 63.0 high, the strip 72.4, the label size 29 and the strip's label size 36.
Metrics MetricsFor(float width) {
  Metrics m;
  // The floor of 1 keeps the reference key positive when the width is no more than the side
  // padding.
  m.referenceKey = std::max(1.0f, (width - 2.0f * kSidePadding) / kReferenceKeysPerRow);
  // The cap takes hold from a width of about 632, where the reference key reaches 62. Wider
  // keyboards get wider keys but no taller rows.
  m.rowHeight = std::min(m.referenceKey * kRowHeightPerKeyWidth, kMaxRowHeight);
  m.gapX = std::clamp(m.referenceKey * 0.12f, 4.0f, 12.0f);
  m.gapY = std::clamp(m.rowHeight * 0.16f, 8.0f, 14.0f);
  m.faceHeight = m.rowHeight - m.gapY;
  m.stripHeight = m.faceHeight * 1.15f;
  m.radius = std::clamp(m.faceHeight * 0.14f, 5.0f, 10.0f);
  m.labelSize = static_cast<int>(std::lround(m.faceHeight * 0.46f));
  m.stripLabelSize = static_cast<int>(std::lround(m.stripHeight * 0.5f));
  return m;
}

TextStyle LabelStyle(int size) {
  TextStyle style;
  style.face = "Medium";
  style.fontSize = size;
  style.align = TextAlign::Center;
  style.verticalAlign = TextVerticalAlign::Middle;
  style.wrap = false;
  return style;
}

// Adds the visible part of a key. It gets its place and size later from LayoutKeys, which finds it
// by the name "Face".
Image& AddFace(Node& key, Color color, float radius) {
  Node& face = key.CreateChild("Face");
  face.SetPivot({0.0f, 0.0f});
  auto& image = face.AddComponent<Image>(color, ImageShape::RoundedRectangle, radius);
  image.SetDropEdge(3.0f, kKeyShadow);
  // The key's hit area catches the finger, gaps included.
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace

// Width 540 gives 10 + 3 * 74.98 + 14, about 249. Once the row height is capped, the result stays
// at 10 + 3 * 88 + 14 = 288.
float KeyboardView::HeightFor(float width) {
  const Metrics m = MetricsFor(width);
  return kTopPadding + 3.0f * m.rowHeight + kBottomPadding;
}

KeyboardView& KeyboardView::Build(Node& parent, const KeyboardLayout& layout, const KeyboardViewLinks& links,
                                  float width) {
  Node& node = parent.CreateChild("Keyboard");
  // Anchors and pivot share the middle of the lower edge, so a later SetWidth grows the keyboard
  // upwards and evenly to both sides.
  node.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  node.SetPivot({0.5f, 1.0f});
  node.SetAnchoredPosition({0.0f, 0.0f});
  return node.AddComponent<KeyboardView>(layout, links, width);
}

// Keeps its own copy of the layout, so the caller's may go away after Build. The event, variable
// and scheduler are kept as references.
KeyboardView::KeyboardView(KeyboardLayout layout, const KeyboardViewLinks& links, float width)
    : _layout(std::move(layout)),
      _onKeyPressedEvent(links.onKeyPressedEvent),
      _languageVariable(links.languageVariable),
      _scheduler(links.scheduler),
      _audio(links.audio),
      _width(width) {}

// BuildKeys must run before SetWidth, because the layout step indexes the rows and children made
// there. The panel image sits on the root node, where SetLook later finds it.
void KeyboardView::OnCreate() {
  GetNode().AddComponent<Image>(_look.panel);
  BuildKeys();
  SetWidth(_width);
}

// Creates every key of the layout, including those the current language hides, so that a language
// change needs no new nodes. Positions and the final sizes are left to LayoutKeys.
void KeyboardView::BuildKeys() {
  const Metrics m = MetricsFor(_width);
  const KeyClickSound click{_audio, "click"};
  for (std::size_t r = 0; r < _layout.rows.size(); ++r) {
    Node& row = GetNode().CreateChild("Row" + std::to_string(r));
    row.SetPivot({0.0f, 0.0f});
    _rows.push_back(&row);
    for (const KeyboardKeyConfig& config : _layout.rows[r].keys) {
      // Keys must be the only children of a row and be made in layout order, since LayoutKeys
      // takes child k as key k. The node's name is also what FindKey compares.
      Node& keyNode = row.CreateChild(config.name);
      // Centred, so the pressed look of the Back button shrinks the key about its middle.
      keyNode.SetPivot({0.5f, 0.5f});
      keyNode.AddComponent<HitArea>();

      if (config.type == KeyboardKeyType::Back) {
        Image& face = AddFace(keyNode, _look.backFace, m.radius);
        Node& glyph = face.GetNode().CreateChild("Glyph");
        glyph.AddComponent<Image>("key_backspace").SetRaycastTarget(false);
        auto& back = keyNode.AddComponent<UIKeyboard_Key_Back>(_onKeyPressedEvent, _onKeyAllLettersShownEvent, click);
        // The Back key types through a button click, bound here to PressKey. A character key gets
        // no button here and works with its strip instead.
        auto& button = keyNode.AddComponent<Button>();
        button.SetTargetGraphic(&face);
        button.onClick.Subscribe(&back, &UIKeyboard_Key::PressKey);
        _keys.push_back(&back);
        continue;
      }

      Image& face = AddFace(keyNode, _look.keyFace, m.radius);
      Node& label = face.GetNode().CreateChild("Label");
      label.Stretch();
      auto& labelText = label.AddComponent<Text>("", LabelStyle(m.labelSize), _look.ink);

      Node& strip = keyNode.CreateChild("KeyUp");
      strip.SetPivot({0.0f, 0.0f});
      strip.SetSortingOrder(kStripSortingOrder);
      Node& container = strip.CreateChild("Container");
      // A little wider than its entries, so the bubble stands out over the neighbouring keys.
      Node& bubbleNode = container.CreateChild("Bubble");
      // Negative insets push each edge 4 units past the container. The corner radius below grows
      // by the same 4, so the rounding keeps its distance too.
      bubbleNode.Stretch(-kBubblePadding, -kBubblePadding, -kBubblePadding, -kBubblePadding);
      auto& bubble = bubbleNode.AddComponent<Image>(_look.keyFace, ImageShape::RoundedRectangle, m.radius + kBubblePadding);
      bubble.SetDropEdge(4.0f, kKeyShadow);
      bubble.SetRaycastTarget(false);

      // Run by the strip whenever it needs another entry, which can be long after the keys are
      // built. It therefore works out the metrics and reads the look at that moment instead of
      // capturing m, and a new entry matches the current width and palette. It captures this, so
      // the view must outlive its strips.
      auto entryTemplate = [this](Node& parent, KeyboardInputEvent& onKeyPressed) -> UIKeyboard_KeyUpEntryView& {
        const Metrics now = MetricsFor(_width);
        Node& entry = parent.CreateChild("Entry");
        Node& highlightNode = entry.CreateChild("Highlight");
        highlightNode.Stretch(kEntryInset, kEntryInset, kEntryInset, kEntryInset);
        // The radius shrinks by the inset so that the highlight's corners run parallel to the
        // entry's, but not below 3. At width 540 it is 8.8 - 3 = 5.8.
        auto& highlight = highlightNode.AddComponent<Image>(_look.accent, ImageShape::RoundedRectangle,
                                                            std::max(now.radius - kEntryInset, 3.0f));
        Node& text = entry.CreateChild("Text");
        text.Stretch();
        auto& letter = text.AddComponent<Text>("", LabelStyle(now.stripLabelSize), _look.ink);
        return entry.AddComponent<UIKeyboard_KeyUpEntryView>(letter, highlight, onKeyPressed,
                                                             KeyUpEntryLook{_look.ink, _look.accentInk, _look.accent});
      };
      // Made before the key, which takes a pointer to it.
      auto& stripView = keyNode.AddComponent<UIKeyboard_KeyUpView>(_scheduler, container, std::move(entryTemplate),
                                                                   strip, _onKeyPressedEvent,
                                                                   _onKeyAllLettersShownEvent);
      auto& key = keyNode.AddComponent<UIKeyboard_Key_Character>(_onKeyPressedEvent, _onKeyAllLettersShownEvent, click,
                                                                 config.keyData, &labelText, &stripView,
                                                                 _languageVariable);
      key.SetPressedLook(&face, _look.keyFace, _look.keyHeld);
      _keys.push_back(&key);
      _strips.push_back(&stripView);
    }
  }
}

// Stores the look first, because entries made later read it from there, then recolours what
// exists. Sizes and positions are not touched.
void KeyboardView::SetLook(const KeyboardLook& look) {
  _look = look;
  if (auto* panel = GetNode().GetComponent<Image>()) panel->SetColor(_look.panel);
  for (UIKeyboard_Key* key : _keys) {
    Node& node = key->GetNode();
    Node* faceNode = node.FindChild("Face");
    auto* face = faceNode ? faceNode->GetComponent<Image>() : nullptr;
    if (!face) continue;
    // A null result marks the Back key, which has a face colour of its own and neither label nor
    // strip.
    auto* character = dynamic_cast<UIKeyboard_Key_Character*>(key);
    if (!character) {
      face->SetColor(_look.backFace);
      continue;
    }
    face->SetColor(_look.keyFace);
    // The key was given its resting and held colours when it was built, so it needs the new pair
    // as well as the recoloured face.
    character->SetPressedLook(face, _look.keyFace, _look.keyHeld);
    if (Node* label = faceNode->FindChild("Label"))
      if (auto* text = label->GetComponent<Text>()) text->SetColor(_look.ink);
    // The variants' strip: its bubble and the entries made so far (later ones take the look).
    for (Image* image : node.GetComponentsInChildren<Image>(true))
      if (image->GetNode().Name() == "Bubble") image->SetColor(_look.keyFace);
    for (UIKeyboard_KeyUpEntryView* entry : node.GetComponentsInChildren<UIKeyboard_KeyUpEntryView>(true))
      entry->SetLook(KeyUpEntryLook{_look.ink, _look.accentInk, _look.accent});
  }
}

// The width is stored first, since both Height and LayoutKeys work from it.
void KeyboardView::SetWidth(float width) {
  _width = width;
  GetNode().SetSizeDelta({_width, Height()});
  LayoutKeys();
}

// Places the shown keys row by row from the current width and language. It does not show or hide
// nodes, and it can be repeated at will, because each position is worked out from the start.
void KeyboardView::LayoutKeys() {
  const Metrics m = MetricsFor(_width);
  const SystemLanguage language = _languageVariable.Value();
  // The floor of 1 keeps the division below away from zero.
  const float widest = std::max(_layout.WidestRow(language), 1.0f);
  // All rows share one key width. At width 540 a widest row of 10 gives 52.8, and one of 11
  // narrows every key to 528 / 11 = 48. A widest row of 8 would allow 66 but stays at the
  // reference 52.8, and the spare room goes to the sides.
  const float keyWidth = std::min(m.referenceKey, (_width - 2.0f * kSidePadding) / widest);
  for (std::size_t r = 0; r < _layout.rows.size(); ++r) {
    Node& row = *_rows[r];
    row.SetRect({0.0f, kTopPadding + m.rowHeight * static_cast<float>(r), _width, m.rowHeight});
    float rowWidth = 0.0f;
    for (const KeyboardKeyConfig& config : _layout.rows[r].keys)
      if (config.ShownIn(language)) rowWidth += config.width * keyWidth;
    // Seven letters and a Back key of 1.5 at 52.8 each take 448.8 of 540, so the row starts at
    // 45.6.
    float x = (_width - rowWidth) / 2.0f;
    for (std::size_t k = 0; k < _layout.rows[r].keys.size(); ++k) {
      const KeyboardKeyConfig& config = _layout.rows[r].keys[k];
      Node& keyNode = row.Child(k);
      // A hidden key does not move x on, so its neighbours close up. It still counts in k, which
      // keeps the child index in step with the layout.
      if (!config.ShownIn(language)) continue;
      const float width = config.width * keyWidth;
      keyNode.SetRect({x, 0.0f, width, m.rowHeight});
      x += width;

      // Key nodes touch each other and only the faces are narrower, with half a gap on each side,
      // so a finger between two faces still meets a key.
      const float faceWidth = width - m.gapX;
      Node& face = *keyNode.FindChild("Face");
      face.SetRect({m.gapX / 2.0f, m.gapY / 2.0f, faceWidth, m.faceHeight});
      if (Node* label = face.FindChild("Label")) label->GetComponent<Text>()->SetFontSize(m.labelSize);
      if (Node* glyph = face.FindChild("Glyph")) {
        // The glyph's box is 4:3, half as high as the face and centred in it: about 42 by 31.5 on
        // a face 63 high.
        const float size = m.faceHeight * 0.5f;
        glyph->SetRect({(faceWidth - size * 4.0f / 3.0f) / 2.0f, (m.faceHeight - size) / 2.0f, size * 4.0f / 3.0f, size});
      }
      if (Node* strip = keyNode.FindChild("KeyUp")) {
        // y grows downwards, so a negative value lies above the row. The strip's lower edge ends 6
        // units above the face, and its width equals the face's because each entry is as wide as
        // the strip.
        strip->SetRect({m.gapX / 2.0f, m.gapY / 2.0f - m.stripHeight - kStripLift, faceWidth, m.stripHeight});
        // Covers the entries made so far. Later ones get their size from the entry template.
        for (UIKeyboard_KeyUpEntryView* entry : strip->GetComponentsInChildren<UIKeyboard_KeyUpEntryView>(true))
          entry->GetNode().FindChild("Text")->GetComponent<Text>()->SetFontSize(m.stripLabelSize);
      }
    }
  }
}

// Searches hidden keys too, unlike FindCharacterKey.
UIKeyboard_Key* KeyboardView::FindKey(std::string_view name) const {
  for (UIKeyboard_Key* key : _keys)
    if (key->GetNode().Name() == name) return key;
  return nullptr;
}

// Skips the Back key and keys whose node is switched off. The letter must match exactly, case
// included.
UIKeyboard_Key_Character* KeyboardView::FindCharacterKey(std::string_view letter) const {
  for (UIKeyboard_Key* key : _keys) {
    auto* character = dynamic_cast<UIKeyboard_Key_Character*>(key);
    if (character && character->GetNode().ActiveSelf() && character->MainKey() == letter) return character;
  }
  return nullptr;
}

// The keys and strips may already have been activated along with the screen, so each is checked
// first; activating one twice would repeat its subscriptions. Strips come before the keys that use
// them.
void KeyboardView::Activated() {
  UIBehaviour_Component::Activated();
  for (UIKeyboard_KeyUpView* strip : _strips)
    if (!strip->IsActive()) strip->Activated();
  for (UIKeyboard_Key* key : _keys)
    if (!key->IsActive()) key->Activated();
  _languageVariable.Subscribe(this, &KeyboardView::OnLanguageChanged);
  // The language may have changed while the view was not subscribed, so the rows are placed again.
  LayoutKeys();
}

// Undoes Activated in reverse: the language subscription goes first, then keys, then strips, and
// the base class last. Parts that are already inactive are passed over.
void KeyboardView::Deactivated() {
  _languageVariable.Unsubscribe(this, &KeyboardView::OnLanguageChanged);
  for (UIKeyboard_Key* key : _keys)
    if (key->IsActive()) key->Deactivated();
  for (UIKeyboard_KeyUpView* strip : _strips)
    if (strip->IsActive()) strip->Deactivated();
  UIBehaviour_Component::Deactivated();
}

// Another language can show other keys, which changes the widest row and with it the width of
// every key, so all rows are placed again.
void KeyboardView::OnLanguageChanged() { LayoutKeys(); }

}  // namespace cw
