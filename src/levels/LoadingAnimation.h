#pragma once
// The status lines of a long operation (bulk import, bulk check): what the tools' status panel
// shows. Keeps at most kMaxLines lines, oldest first; a listener sees every line as it is added
// (the command line prints them). One per tool or conversion worker, owned by it.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

namespace cw {

class LoadingAnimation {
 public:
  static constexpr std::size_t kMaxLines = 20;
  using LineListener = std::function<void(const std::string&)>;

  void SetLineListener(LineListener listener) { _listener = std::move(listener); }

  // Empties the lines and shows the panel.
  void Show();
  // Adds a line; the oldest goes once there are more than kMaxLines.
  void UpdateStatus(const std::string& text);
  void Hide() { _shown = false; }

  [[nodiscard]] bool IsShown() const { return _shown; }
  [[nodiscard]] const std::deque<std::string>& Lines() const { return _queue; }
  // The lines joined by line breaks, oldest first.
  [[nodiscard]] std::string Text() const;

 private:
  std::deque<std::string> _queue;
  bool _shown = false;
  LineListener _listener;
};

}  // namespace cw
