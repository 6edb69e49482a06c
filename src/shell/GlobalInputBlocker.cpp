/*
 * Switches one hit area's raycast flag to match the process registry, recomputing it on enabling
 * and at each change notice.
 */
#include "shell/GlobalInputBlocker.h"

#include "engine/scene/Node.h"

namespace cw {

void GlobalInputBlocker::OnCreate() {
  Node& node = GetNode();
  _blocker = &node.AddComponent<HitArea>(true);
  node.AddComponent<Button>();  // swallows the tap; its click does nothing
  _blocker->SetRaycastTarget(false);
}

void GlobalInputBlocker::OnEnable() {
  _processesVariable.Subscribe(this, &GlobalInputBlocker::OnProcessesChanged);
  // Changes made while this was disabled raised no call here, so the current state is read once
  // now.
  OnProcessesChanged();
}

void GlobalInputBlocker::OnDisable() {
  _processesVariable.Unsubscribe(this, &GlobalInputBlocker::OnProcessesChanged);
  // With the subscription gone no later notice could clear the flag, so it is cleared here.
  if (_blocker) _blocker->SetRaycastTarget(false);
}

void GlobalInputBlocker::OnProcessesChanged() {
  for (const std::string& name : _ignoreProcesses)
    if (_processesVariable.Contains(name)) _processesVariable.RemoveProcess(name, ProcessesVariable::kRemoveAll);
  if (_blocker) _blocker->SetRaycastTarget(!_processesVariable.IsEmpty());
}

bool GlobalInputBlocker::IsBlocking() const { return _blocker && _blocker->RaycastTarget(); }

}  // namespace cw
