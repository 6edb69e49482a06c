/*
 * Builds styled nodes under a given parent and returns a reference to the part a caller is likely
 * to need next: the node of a card, the Button to subscribe to, or the Text to rewrite. Each
 * builder places its node through look::Place and then adds components to it. LabelledButton and
 * ButtonLabel are tied together by the child name "Label".
 */
#include "tools/scene/ToolLook.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cw::toollook {

Node& Card(Node& parent, const std::string& name, RectF rect) {
  Node& card = look::Place(parent, name, rect);
  auto& image = card.AddComponent<Image>(kCard, ImageShape::RoundedRectangle, kCardRadius);
  image.SetDropEdge(6.0f, look::kCardShadow);
  return card;
}

Button& LabelledButton(Node& parent, const std::string& name, RectF rect, const std::string& label, Color fill,
                       Color ink, int fontSize) {
  Node& node = look::Place(parent, name, rect);
  node.AddComponent<Image>(fill, ImageShape::RoundedRectangle, kButtonRadius);
  auto& button = node.AddComponent<Button>();
  Node& text = node.CreateChild("Label");
  text.Stretch(12.0f, 0.0f, 12.0f, 0.0f);
  auto& caption = text.AddComponent<Text>(label, look::Style("Medium", fontSize, TextAlign::Center), ink);
  caption.SetAutoSize(12);
  return button;
}

// Looks the child up by name and dereferences the results unchecked, so the button must come from
// LabelledButton and keep that child.
Text& ButtonLabel(Button& button) { return *button.GetNode().FindChild("Label")->GetComponent<Text>(); }

Text& Caption(Node& parent, const std::string& name, RectF rect, const std::string& text, int fontSize, Color ink,
              TextAlign align, const char* face) {
  Node& node = look::Place(parent, name, rect);
  auto& caption = node.AddComponent<Text>(text, look::Style(face, fontSize, align), ink);
  caption.SetAutoSize(10);
  return caption;
}

}  // namespace cw::toollook
