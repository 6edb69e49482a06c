#pragma once
// What the device is, as a message to the game's makers describes it: the machine's model, the
// operating system, the processor and its cores, the memory. Read from the system each time it
// is asked (cheap; only the feedback form asks). Anything the system does not tell is "unknown"
// (or 0).

#include <string>

namespace cw {

struct DeviceDetails {
  std::string model;
  std::string operatingSystem;
  std::string processorType;
  int processorCount = 0;
  long long memoryMegabytes = 0;
  // The runtime platform's name ("Linux", "Android").
  std::string platform;

  [[nodiscard]] static DeviceDetails Read();
};

}  // namespace cw
