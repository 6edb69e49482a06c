#pragma once
// What the onboarding tutorial asks of its views: a highlight around some objects, the pointing
// hand, the arrow and the helper text, each shown and hidden by an event. The tutorial manager
// raises them; the tutorial overlay (UI_TutorialHelper and the highlighter) hears them. One set
// for the run, owned by the tutorial subsystem.

#include <functional>
#include <string>
#include <vector>

#include "engine/render/RectF.h"
#include "engine/ui/Highlighter.h"
#include "framework/Event.h"

namespace cw {

class Node;

// A hand or an arrow at the first target, moved by `offset` (canvas units, y down), pointing
// along `direction` (a unit vector, y down: {0, -1} points up).
struct ShowTutorialHandData {
  std::vector<Node*> targets;
  PointF offset;
  PointF direction{0.0f, -1.0f};
  float scale = 1.0f;
};

// The helper text of a localisation key, at `position` from the centre of the canvas (y down).
struct ShowTutorialHelperData {
  std::string text;
  PointF position;
  float scale = 1.0f;
};

// What to lift out of the dimmed screen: the highlighter's own options.
using HighlightRequest = HighlightOptions;

struct TutorialEvents {
  Event<const HighlightRequest&> onHighlightObject;
  SimpleEvent onDeactivateHighlight;
  Event<const ShowTutorialHandData&> showTutorialHandEvent;
  SimpleEvent hideTutorialHandEvent;
  Event<const ShowTutorialHandData&> showTutorialArrowEvent;
  SimpleEvent hideTutorialArrowEvent;
  Event<const ShowTutorialHelperData&> showTutorialHelperEvent;
  SimpleEvent hideTutorialHelperEvent;
};

}  // namespace cw
