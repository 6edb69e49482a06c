#pragma once
// The status panel on screen: the authoring tools' LoadingAnimation (the last 20 status lines of
// a bulk import or bulk check) drawn as a card with a turning spinner. It follows the panel's
// state every frame while it is up (Watch starts that; an idle tool then costs no frames): shown
// while the LoadingAnimation is shown, its text the lines oldest first, the spinner turning by
// _rotationSpeed degrees per second while an operation runs. A stopped operation leaves the panel
// up with its last lines; Close puts it away once nothing runs. The node owns the view; the
// LoadingAnimation and the scheduler outlive it.

#include <functional>
#include <string>

#include "engine/core/FrameScheduler.h"
#include "engine/scene/Component.h"
#include "levels/LoadingAnimation.h"

namespace cw {

class Button;
class Node;
class Text;

class UI_StatusPanel : public Component {
 public:
  static constexpr float kDefaultRotationSpeed = 100.0f;

  // `isBusy` says whether an operation is running (the spinner turns and Close is hidden then).
  UI_StatusPanel(LoadingAnimation& status, FrameScheduler& scheduler, std::function<bool()> isBusy);

  [[nodiscard]] Text& StatusText() const { return *_statusText; }
  [[nodiscard]] Node& Spinner() const { return *_image; }
  [[nodiscard]] Node& Container() const { return *_container; }
  // Follows the LoadingAnimation every frame until it is hidden; call it when an operation starts.
  void Watch();
  // Brings the view in line with the LoadingAnimation now and turns the spinner by `dt`.
  void Refresh(double dt);

  float _rotationSpeed = kDefaultRotationSpeed;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  LoadingAnimation& _status;
  FrameScheduler& _scheduler;
  std::function<bool()> _isBusy;
  Node* _container = nullptr;
  Node* _image = nullptr;
  Text* _statusText = nullptr;
  Text* _title = nullptr;
  Button* _close = nullptr;
  RoutineHandle _everyFrame = 0;
  double _lastTime = 0.0;
  std::string _shownText;
};

}  // namespace cw
