#pragma once
// Included by the tests that run the game: none of them reaches the desktop's session bus or the
// user's systemd, however the test binary is started (ctest clears the same variables). A test
// that wants a bus starts its own and sets the variables itself.

#include <cstdlib>

namespace cw::test {

inline const bool kNoDesktopServices = [] {
  setenv("DBUS_SESSION_BUS_ADDRESS", "", 1);
  setenv("CROSSWISE_SYSTEMD_RUN", "", 1);
  setenv("CROSSWISE_SYSTEMCTL", "", 1);
  return true;
}();

}  // namespace cw::test
