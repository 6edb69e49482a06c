/*
 * Turns the level entry point into its analytics name, either for the stored process-wide value or
 * for one passed in.
 */
#include "levels/LevelEntryPointHelper.h"

namespace cw {

std::string_view LevelEntryPointHelper::GetEntryPointName() { return GetEntryPointName(_value); }

std::string_view LevelEntryPointHelper::GetEntryPointName(LevelEntryPoint value) {
  switch (value) {
    case LevelEntryPoint::HomeCWDOfDay: return "home_cwd_of_day";
    case LevelEntryPoint::HomeSelected: return "home_selected";
    case LevelEntryPoint::HomeAlreadyStarted: return "home_already_started";
    case LevelEntryPoint::Calendar: return "calendar";
    case LevelEntryPoint::SpecialMenu: return "special_menu";
    case LevelEntryPoint::WelcomeHome: return "welcome_home";
    case LevelEntryPoint::WelcomeSpecials: return "welcome_specials";
    // None shares the final return with values outside the enumeration; without a default label,
    // compilers can warn about an unhandled enumerator.
    case LevelEntryPoint::None: break;
  }
  return "";
}

}  // namespace cw
