#pragma once
// The tool scene's look: the game's deep-blue screen with white rounded cards, and small builders
// for the cards, labelled buttons and captions the panels are made of.

#include <string>

#include "engine/render/Color.h"
#include "engine/scene/Node.h"
#include "board/ScreenLook.h"

namespace cw {

class Button;
class Text;

namespace toollook {

inline const Color kCard = Color::White();
inline const Color kButton = look::kAccent;
inline const Color kQuietButton = look::kRowFill;
inline const Color kDanger = Color::Rgb(0xD64545);
inline constexpr float kCardRadius = 22.0f;
inline constexpr float kButtonRadius = 14.0f;

// A white rounded card at `rect`.
Node& Card(Node& parent, const std::string& name, RectF rect);
// A rounded button with a centred label; the label's Text is the node's child "Label".
Button& LabelledButton(Node& parent, const std::string& name, RectF rect, const std::string& label,
                       Color fill = kButton, Color ink = Color::White(), int fontSize = 24);
// The label of a button made by LabelledButton.
Text& ButtonLabel(Button& button);
// A single-line caption.
Text& Caption(Node& parent, const std::string& name, RectF rect, const std::string& text, int fontSize = 22,
              Color ink = look::kInk, TextAlign align = TextAlign::Left, const char* face = "Regular");

}  // namespace toollook
}  // namespace cw
