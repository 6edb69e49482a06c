/*
 * Scans the routing table line by line and answers true at the first default route that is up and
 * not on loopback, or false when the table cannot be opened or no line qualifies.
 */
#include "platform/device/DeviceServices.h"

#include <fstream>
#include <sstream>

namespace cw {

bool SystemConnectivity::HasInternet() const {
  std::ifstream in(_routeTable);
  if (!in) return false;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags;
    if (!(fields >> iface >> destination >> gateway >> flags)) continue;
    // The flags column is hexadecimal without a prefix, hence base 16.
    unsigned long flagBits = std::stoul(flags, nullptr, 16);
    bool up = (flagBits & 0x1) != 0;
    if (up && destination == "00000000" && iface != "lo") return true;
  }
  return false;
}

}  // namespace cw
