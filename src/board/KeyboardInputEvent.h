#pragma once
// The one shared keyboard event: every on-screen key (and the desktop keyboard) raises it with
// the key's type and text; the input controller and the keys themselves listen to it.

#include <string>

#include "framework/Event.h"
#include "model/Enums.h"

namespace cw {

using KeyboardInputEvent = Event<KeyboardKeyType, const std::string&>;

}  // namespace cw
