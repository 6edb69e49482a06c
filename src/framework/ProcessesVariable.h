#pragma once
// The running-processes registry: long animations and booster effects register a named process
// while they run, and the global input blocker swallows every touch while any is registered.
// Counts let the same process run several times at once ("show_letter" twice). Lives for the
// run as a shared object; nothing of it is stored. Main thread only.
//
// Subscribers hear of every change at once (not on the next frame): the blocker must close the
// screen in the same frame the effect starts.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "framework/Event.h"

namespace cw {

class ProcessesVariable {
 public:
  // Removing this amount removes a process outright, whatever its count.
  static constexpr int kRemoveAll = 2147483647;

  // Adds `amount` to the process's count, creating it. A count that ends at 0 or below removes it.
  void AddProcess(const std::string& name, int amount = 1);
  // Subtracts `amount`; the entry goes when its count drops to 0 or below. An unknown name is
  // ignored and notifies nobody.
  void RemoveProcess(const std::string& name, int amount = 1);

  [[nodiscard]] bool IsEmpty() const { return _processes.empty(); }
  [[nodiscard]] bool Contains(std::string_view name) const { return _processes.find(name) != _processes.end(); }
  // The count of a process; 0 when it is not registered.
  [[nodiscard]] int Count(std::string_view name) const;
  [[nodiscard]] const std::map<std::string, int, std::less<>>& Processes() const { return _processes; }

  template <class T, class M>
  void Subscribe(T* target, M method) { _onChanged.Subscribe(target, method); }
  template <class T, class M>
  void Unsubscribe(T* target, M method) { _onChanged.Unsubscribe(target, method); }
  void Subscribe(const void* owner, SimpleEvent::Callback callback, std::uint64_t tag = 0) {
    _onChanged.Subscribe(owner, std::move(callback), tag);
  }
  void Unsubscribe(const void* owner, std::uint64_t tag = 0) { _onChanged.Unsubscribe(owner, tag); }

 private:
  std::map<std::string, int, std::less<>> _processes;
  SimpleEvent _onChanged;
};

}  // namespace cw
