#pragma once
// A full-screen touch catcher above the whole interface, on while any process is registered in
// the running-processes registry: long animations and booster effects make the screen
// untouchable until they end. Processes named in the ignore list never block; they are taken out
// of the registry at every change. Put it on a node stretched over the canvas with the highest
// sorting order; it adds the hit area and a button whose click does nothing. Owned by its node;
// the registry outlives it.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "framework/ProcessesVariable.h"

namespace cw {

class GlobalInputBlocker : public Component {
 public:
  GlobalInputBlocker(ProcessesVariable& processesVariable, std::vector<std::string> ignoreProcesses)
      : _processesVariable(processesVariable), _ignoreProcesses(std::move(ignoreProcesses)) {}

  void OnProcessesChanged();
  [[nodiscard]] bool IsBlocking() const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  ProcessesVariable& _processesVariable;
  std::vector<std::string> _ignoreProcesses;
  HitArea* _blocker = nullptr;
};

}  // namespace cw
