/*
 * Filters variables into a storage set by file id; calling it twice lists them twice.
 */
#include "framework/storage/OrbynGameData.h"

namespace cw {

void OrbynGameData::AddVariablesWithFileId(std::span<_ReactiveVariable* const> variables) {
  for (_ReactiveVariable* variable : variables)
    if (variable && variable->FileId() == fileId) dataVariables.push_back(variable);
}

}  // namespace cw
