/*
 * Fills, trims and joins a queue of status lines.
 */
#include "levels/LoadingAnimation.h"

namespace cw {

void LoadingAnimation::Show() {
  _queue.clear();
  _shown = true;
}

void LoadingAnimation::UpdateStatus(const std::string& text) {
  _queue.push_back(text);
  while (_queue.size() > kMaxLines) _queue.pop_front();
  // Runs after the trim, so a listener that calls Text() already finds this line there.
  if (_listener) _listener(text);
}

std::string LoadingAnimation::Text() const {
  std::string text;
  for (std::size_t i = 0; i < _queue.size(); ++i) {
    if (i > 0) text += "\n";
    text += _queue[i];
  }
  return text;
}

}  // namespace cw
