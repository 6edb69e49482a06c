#pragma once
// Events live with the engine core so the scene can raise them too; the framework re-exports them.
#include "engine/core/Event.h"
