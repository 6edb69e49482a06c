/*
 * Finds or builds the star images once in OnCreate and afterwards only recolours them: Activated
 * counts the stars earned, and SetStarsCount lights that many from the first.
 */
#include "board/UI_StarsRow.h"

#include <algorithm>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"

namespace cw {

UI_StarsRow::UI_StarsRow(const StarsHandler& starsHandler, float starSize)
    : _starsHandler(starsHandler), _starSize(starSize) {}

void UI_StarsRow::OnCreate() {
  Node& node = GetNode();
  for (int i = 0; i < StarsHandler::kMaxStars; ++i) {
    const std::string name = "Star" + std::to_string(i);
    Node* star = node.FindChild(name);
    // A star node already there keeps its size, and its Image if it has one.
    if (!star) {
      star = &node.CreateChild(name);
      star->SetSize({_starSize, _starSize});
    }
    Image* image = star->GetComponent<Image>();
    if (!image) image = &star->AddComponent<Image>(kStarSprite);
    _stars.push_back(image);
  }
  if (!node.GetComponent<LayoutGroup>())
    node.AddComponent<HorizontalLayout>(
        LinearLayoutSettings{.spacing = _starSize * 0.2f, .alignment = ChildAlignment::MiddleCenter});
  SetStarsCount(0);
}

void UI_StarsRow::Activated() {
  UIBehaviour_Component::Activated();
  // Indices start at 0 and counting stops at the first star not achieved, so a later one can't
  // light past a gap.
  int earned = 0;
  while (earned < StarsHandler::kMaxStars && _starsHandler.IsStarAchieved(earned)) ++earned;
  SetStarsCount(earned);
}

void UI_StarsRow::SetStarsCount(int stars) {
  // Counts out of range are clamped: 5 lights three stars, -1 none.
  _shown = std::clamp(stars, 0, StarsHandler::kMaxStars);
  for (std::size_t i = 0; i < _stars.size(); ++i)
    _stars[i]->SetColor(static_cast<int>(i) < _shown ? kLitColor : kDimColor);
}

}  // namespace cw
