/*
 * Turns the tutorial's show and hide events into changes on three nodes that OnCreate builds once
 * and later requests reuse. Visibility is carried by scale alone, so a handler places a view first
 * and then gives it a size, and hiding is a scale of zero. The handlers use the view pointers
 * without checking them, so OnCreate has to run before an event arrives. The hand is the one view
 * with a running tween, which is why its handlers also stop tweens and the others don't.
 */
#include "tutorial/UI_TutorialHelper.h"

#include "board/ScreenLook.h"
#include "engine/scene/NodeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/UIText_Localized.h"

namespace cw {

namespace {

using namespace look;

// With y growing downwards, up is the negative y direction.
constexpr PointF kUp{0.0f, -1.0f};
constexpr PointF kDown{0.0f, 1.0f};
constexpr PointF kRight{1.0f, 0.0f};
constexpr PointF kLeft{-1.0f, 0.0f};
constexpr float kTextWidth = 460.0f;
constexpr float kTextHeight = 116.0f;
constexpr float kHandSize = 72.0f;
constexpr float kArrowSize = 60.0f;

// Makes a child whose pivot and anchors are both at the centre, so its anchored position is an
// offset from the parent's middle, and rotating, mirroring or scaling it leaves that point where
// it is. It starts at scale zero, which is how these views stay hidden until a request comes.
Node& Centred(Node& parent, const std::string& name, SizeF size) {
  Node& node = parent.CreateChild(name);
  node.SetPivot({0.5f, 0.5f});
  node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  node.SetSizeDelta({size.width, size.height});
  node.SetLocalScale(0.0f);
  return node;
}

}  // namespace

UI_TutorialHelper::UI_TutorialHelper(TutorialEvents& events, TweenManager& tweens, const LocalizationSystem& localization)
    : _events(events), _tweens(tweens), _localization(localization) {}

// Compares by squared distance, which avoids a square root: 1e-10 means the two vectors lie less
// than 0.00001 apart. Directions are not normalised here, so {0, -2} does not match kUp.
bool UI_TutorialHelper::SameDirection(PointF a, PointF b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy < 1e-10f;
}

// The hand's picture points up; the arrow's points right.
UI_TutorialHelper::Pose UI_TutorialHelper::HandPose(PointF direction) {
  if (SameDirection(direction, kUp)) return {0.0f, false};
  if (SameDirection(direction, kDown)) return {180.0f, false};
  if (SameDirection(direction, kRight)) return {90.0f, false};
  // Left is a quarter turn anticlockwise and is also mirrored. A direction that matches none of
  // the four, such as a diagonal, gets the same rotation without the mirroring.
  return {-90.0f, SameDirection(direction, kLeft)};
}

// The picture already points right, so right needs no turn, and with y down a clockwise 90 degrees
// points it down. Any direction other than up, down and right falls through to 180, the pose for
// left.
UI_TutorialHelper::Pose UI_TutorialHelper::ArrowPose(PointF direction) {
  if (SameDirection(direction, kUp)) return {-90.0f, false};
  if (SameDirection(direction, kDown)) return {90.0f, false};
  if (SameDirection(direction, kRight)) return {0.0f, false};
  return {180.0f, false};
}

void UI_TutorialHelper::OnCreate() {
  Node& root = GetNode();
  Node& text = Centred(root, "TutorialText", {kTextWidth, kTextHeight});
  text.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 24.0f).SetDropEdge(6.0f, kCardShadow);
  // The label is inset by 24 at each side and 10 at top and bottom, which leaves 412 by 96 units
  // inside the 460 by 116 bubble.
  Node& label = Place(text, "Label", {24.0f, 10.0f, kTextWidth - 48.0f, kTextHeight - 20.0f});
  TextStyle style = Style("Bold", 24, TextAlign::Center);
  style.wrap = true;
  auto& labelText = label.AddComponent<Text>("", style, kInk);
  labelText.SetAutoSize(14);
  // Hidden until a step asks for its text; the first step's meanwhile.
  _text = &label.AddComponent<UIText_Localized>(_localization, labelText, "tutorial_classic_welcome");
  _helperTextView = &text;

  Node& hand = Centred(root, "TutorialHand", {kHandSize, kHandSize});
  hand.AddComponent<Image>(std::string("tutorial_hand"));
  // The hand's move loops without end, so it has to be killed with the node or it would go on
  // writing to a node that is gone.
  hand.KillTweensOnDestroy(_tweens);
  _helperHandView = &hand;

  Node& arrow = Centred(root, "TutorialArrow", {kArrowSize, kArrowSize});
  arrow.AddComponent<Image>(std::string("tutorial_arrow"));
  _helperArrowView = &arrow;
  // The visuals lie above the buttons they point at, so they must not catch the taps meant for
  // those buttons. This comes last because it reaches only the graphics that exist when it runs.
  for (Graphic* graphic : root.GetComponentsInChildren<Graphic>(true)) graphic->SetRaycastTarget(false);
}

void UI_TutorialHelper::OnEnable() {
  _events.showTutorialHelperEvent.Subscribe(this, &UI_TutorialHelper::ShowText);
  _events.hideTutorialHelperEvent.Subscribe(this, &UI_TutorialHelper::HideText);
  _events.showTutorialHandEvent.Subscribe(this, &UI_TutorialHelper::ShowHand);
  _events.hideTutorialHandEvent.Subscribe(this, &UI_TutorialHelper::HideHand);
  _events.showTutorialArrowEvent.Subscribe(this, &UI_TutorialHelper::ShowArrow);
  _events.hideTutorialArrowEvent.Subscribe(this, &UI_TutorialHelper::HideArrow);
}

// Mirrors OnEnable line by line: an event added there needs its counterpart here, or a disabled or
// destroyed component would still be called.
void UI_TutorialHelper::OnDisable() {
  _events.showTutorialHelperEvent.Unsubscribe(this, &UI_TutorialHelper::ShowText);
  _events.hideTutorialHelperEvent.Unsubscribe(this, &UI_TutorialHelper::HideText);
  _events.showTutorialHandEvent.Unsubscribe(this, &UI_TutorialHelper::ShowHand);
  _events.hideTutorialHandEvent.Unsubscribe(this, &UI_TutorialHelper::HideHand);
  _events.showTutorialArrowEvent.Unsubscribe(this, &UI_TutorialHelper::ShowArrow);
  _events.hideTutorialArrowEvent.Unsubscribe(this, &UI_TutorialHelper::HideArrow);
}

void UI_TutorialHelper::ShowText(const ShowTutorialHelperData& data) {
  _text->SetKey(data.text);
  _helperTextView->SetAnchoredPosition(data.position);
  _helperTextView->SetLocalScale(data.scale);
}

void UI_TutorialHelper::HideText() { _helperTextView->SetLocalScale(0.0f); }

// The position is set in two steps because the units differ: first the target's centre in world
// space, then the offset added to the anchored position that results. A target at x 100, y 300, 80
// wide and 40 high gives the world point (140, 320) before the offset. Only the first target
// counts, and an empty list or a null first entry leaves the view untouched.
bool UI_TutorialHelper::PlaceAtTarget(Node& view, const ShowTutorialHandData& data) {
  if (data.targets.empty() || !data.targets.front()) return false;
  const RectF target = data.targets.front()->WorldRect();
  view.SetWorldPosition({target.x + target.w / 2.0f, target.y + target.h / 2.0f});
  view.SetAnchoredPosition({view.AnchoredPosition().x + data.offset.x, view.AnchoredPosition().y + data.offset.y});
  return true;
}

void UI_TutorialHelper::ShowHand(const ShowTutorialHandData& data) {
  // The old move must stop before the hand is placed, or it would keep pulling the hand back to
  // the previous target's path.
  KillTweens(_tweens, *_helperHandView);
  if (!PlaceAtTarget(*_helperHandView, data)) return;
  const Pose pose = HandPose(data.direction);
  _helperHandView->SetLocalRotation(pose.rotation);
  // Mirroring is a negative x scale, so the requested size applies to both axes and only the sign
  // differs.
  _helperHandView->SetLocalScale({(pose.mirrored ? -1.0f : 1.0f) * data.scale, data.scale});
  const Vec2 at = _helperHandView->AnchoredPosition();
  // The second end of the move lies 20 units behind the target, against the pointing direction.
  // For a hand pointing up, {0, -1}, at (100, 200), that is (100, 220), so it dips below the
  // target and returns.
  const Vec2 back{at.x - data.direction.x * kHandMoveDistance, at.y - data.direction.y * kHandMoveDistance};
  // Each way takes 0.75 seconds, so a full back and forth lasts 1.5; the loop count of -1 repeats
  // it until KillTweens.
  MoveTo(_tweens, *_helperHandView, back, kHandMoveSeconds).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void UI_TutorialHelper::HideHand() {
  KillTweens(_tweens, *_helperHandView);
  _helperHandView->SetLocalScale(0.0f);
}

// The arrow stands still, so unlike ShowHand there is no earlier move to stop before placing it.
void UI_TutorialHelper::ShowArrow(const ShowTutorialHandData& data) {
  if (!PlaceAtTarget(*_helperArrowView, data)) return;
  const Pose pose = ArrowPose(data.direction);
  _helperArrowView->SetLocalRotation(pose.rotation);
  _helperArrowView->SetLocalScale(1.0f);
}

void UI_TutorialHelper::HideArrow() { _helperArrowView->SetLocalScale(0.0f); }

}  // namespace cw
