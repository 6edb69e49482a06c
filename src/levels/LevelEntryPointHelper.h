#pragma once
// Where the player opened the level in play from (today's challenge, the calendar, a pack...), for
// the analytics events of the level. One process-wide value for the run; it is not persisted.

#include <string_view>

#include "framework/EnumNames.h"

namespace cw {

enum class LevelEntryPoint {
  None = 0,
  HomeCWDOfDay = 1,
  HomeSelected = 2,
  HomeAlreadyStarted = 3,
  Calendar = 4,
  SpecialMenu = 5,
  WelcomeHome = 6,
  WelcomeSpecials = 7,
};

template <> struct EnumNames<LevelEntryPoint> {
  static constexpr std::array kValues{
      EnumEntry<LevelEntryPoint>{LevelEntryPoint::None, "None"},
      EnumEntry<LevelEntryPoint>{LevelEntryPoint::HomeCWDOfDay, "HomeCWDOfDay"},
      EnumEntry<LevelEntryPoint>{LevelEntryPoint::HomeSelected, "HomeSelected"},
      EnumEntry<LevelEntryPoint>{LevelEntryPoint::HomeAlreadyStarted, "HomeAlreadyStarted"},
      EnumEntry<LevelEntryPoint>{LevelEntryPoint::Calendar, "Calendar"},
      EnumEntry<LevelEntryPoint>{LevelEntryPoint::SpecialMenu, "SpecialMenu"},
      EnumEntry<LevelEntryPoint>{LevelEntryPoint::WelcomeHome, "WelcomeHome"},
      EnumEntry<LevelEntryPoint>{LevelEntryPoint::WelcomeSpecials, "WelcomeSpecials"}};
};

class LevelEntryPointHelper {
 public:
  [[nodiscard]] static LevelEntryPoint Value() { return _value; }
  static void SetValue(LevelEntryPoint value) { _value = value; }
  static void SetLevelEntryPoint(LevelEntryPoint value) { _value = value; }
  // The analytics name of the current value ("calendar", "home_cwd_of_day"); "" for None.
  [[nodiscard]] static std::string_view GetEntryPointName();
  [[nodiscard]] static std::string_view GetEntryPointName(LevelEntryPoint value);

 private:
  static inline LevelEntryPoint _value = LevelEntryPoint::None;
};

}  // namespace cw
