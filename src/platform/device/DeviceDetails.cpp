/*
 * Gathers a description of the machine from /sys, /proc, uname and sysconf. A source may be
 * absent, so Read falls back as it goes: the architecture that uname reports serves for both the
 * model and the processor name when nothing better is found.
 */
#include "platform/device/DeviceDetails.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace cw {

namespace {

std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

// The "model name" of /proc/cpuinfo, or the machine's architecture.
std::string ProcessorType(const std::string& machine) {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("model name", 0) != 0) continue;
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) break;
    // Skips the spaces after the first colon, so "model name : Foo 9" gives "Foo 9"; a blank value
    // moves the search on to the next such line.
    std::size_t start = line.find_first_not_of(' ', colon + 1);
    if (start != std::string::npos) return line.substr(start);
  }
  return machine.empty() ? "unknown" : machine;
}

}  // namespace

DeviceDetails DeviceDetails::Read() {
  DeviceDetails details;
  utsname names{};
  const bool named = uname(&names) == 0;
  const std::string machine = named ? names.machine : "";
  details.model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (details.model.empty()) details.model = machine.empty() ? "unknown" : machine;
  details.operatingSystem = named ? std::string(names.sysname) + " " + names.release : "unknown";
  details.processorType = ProcessorType(machine);
  details.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf answers -1 for a value it cannot give, which leaves the field at 0. 2097152 pages of
  // 4096 bytes give 8192.
  if (pages > 0 && pageSize > 0)
    details.memoryMegabytes = static_cast<long long>(pages) * pageSize / (1024LL * 1024LL);
#if defined(__ANDROID__)
  details.platform = "Android";
#else
  details.platform = "Linux";
#endif
  return details;
}

}  // namespace cw
