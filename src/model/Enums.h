/*
 * Defines the enumerations shared by model and game, and gives each one a compile-time table
 * pairing its values with their names. The tables specialise EnumNames, so code that converts
 * between names and values works from the table of the enum in question. An enumerator added above
 * needs an entry in its table as well, since nothing here ties the two together.
 */
#pragma once
// The shared enumerations of the crossword model and the game. Values are stored as integers
// (or by name where a serializer says so), so neither names nor numbers may change.

#include <array>

#include "framework/EnumNames.h"

namespace cw {

// The saved-game readers accept -1 to 1 for a direction, so a new value needs their bounds widened
// too. Board building treats every direction other than Down as running across.
enum class WordDirection { Unknown = -1, Across = 0, Down = 1 };
enum class CrosswordType { Classic = 0, Mini = 1 };
// Classic and Mini have the same numbers as in CrosswordType; Mastery has no counterpart there.
enum class DailyChallengeType { Classic = 0, Mini = 1, Mastery = 2 };
enum class BoosterType { see_wrong = 0, show_word = 1, add_letters = 2, show_letter = 3 };
// The booster names recur here one number higher, because coins takes 0: show_word is 1 as a
// booster and 2 as a reward. Convert by name or with the offset, not by a plain cast.
enum class RewardType { coins = 0, see_wrong = 1, show_word = 2, add_letters = 3, show_letter = 4 };
// Saved games store the number and their readers accept 0 to 2; completed-game records write the
// name.
enum class LevelRating { None = 0, Negative = 1, Positive = 2 };
enum class StarId { first = 0, second = 1, third = 2 };
enum class FrenzySettings { Regular = 0, Reduced = 1, Disabled = 2 };
enum class DailyChallengeState { STATE_NONE = 0, STATE_CURRENT = 1, STATE_DONE = 2, STATE_NEXT = 3, STATE_PREVIOUS = 4, STATE_GIFT = 5 };
enum class RemoteLevelType { Daily = 0, ThemedPack = 1 };
enum class KeyboardKeyType { Back = 0, Character = 1 };

// The name is the enumerator's own spelling, so CW_ENUM_ENTRY(LevelRating, Positive) yields the
// text "Positive", and renaming an enumerator changes its text form. The macro stays defined for
// every file that includes this header.
#define CW_ENUM_ENTRY(E, v) EnumEntry<E>{E::v, #v}

template <> struct EnumNames<WordDirection> {
  static constexpr std::array kValues{CW_ENUM_ENTRY(WordDirection, Unknown), CW_ENUM_ENTRY(WordDirection, Across),
                                      CW_ENUM_ENTRY(WordDirection, Down)};
};
template <> struct EnumNames<CrosswordType> {
  static constexpr std::array kValues{CW_ENUM_ENTRY(CrosswordType, Classic), CW_ENUM_ENTRY(CrosswordType, Mini)};
};
template <> struct EnumNames<DailyChallengeType> {
  static constexpr std::array kValues{CW_ENUM_ENTRY(DailyChallengeType, Classic), CW_ENUM_ENTRY(DailyChallengeType, Mini),
                                      CW_ENUM_ENTRY(DailyChallengeType, Mastery)};
};
template <> struct EnumNames<BoosterType> {
  static constexpr std::array kValues{CW_ENUM_ENTRY(BoosterType, see_wrong), CW_ENUM_ENTRY(BoosterType, show_word),
                                      CW_ENUM_ENTRY(BoosterType, add_letters), CW_ENUM_ENTRY(BoosterType, show_letter)};
};
template <> struct EnumNames<RewardType> {
  static constexpr std::array kValues{CW_ENUM_ENTRY(RewardType, coins), CW_ENUM_ENTRY(RewardType, see_wrong),
                                      CW_ENUM_ENTRY(RewardType, show_word), CW_ENUM_ENTRY(RewardType, add_letters),
                                      CW_ENUM_ENTRY(RewardType, show_letter)};
};
template <> struct EnumNames<LevelRating> {
  static constexpr std::array kValues{CW_ENUM_ENTRY(LevelRating, None), CW_ENUM_ENTRY(LevelRating, Negative),
                                      CW_ENUM_ENTRY(LevelRating, Positive)};
};
template <> struct EnumNames<StarId> {
  static constexpr std::array kValues{CW_ENUM_ENTRY(StarId, first), CW_ENUM_ENTRY(StarId, second), CW_ENUM_ENTRY(StarId, third)};
};
template <> struct EnumNames<FrenzySettings> {
  static constexpr std::array kValues{CW_ENUM_ENTRY(FrenzySettings, Regular), CW_ENUM_ENTRY(FrenzySettings, Reduced),
                                      CW_ENUM_ENTRY(FrenzySettings, Disabled)};
};
template <> struct EnumNames<DailyChallengeState> {
  // The names keep their prefix, so the text for STATE_DONE is "STATE_DONE" and not "DONE".
  static constexpr std::array kValues{
      CW_ENUM_ENTRY(DailyChallengeState, STATE_NONE), CW_ENUM_ENTRY(DailyChallengeState, STATE_CURRENT),
      CW_ENUM_ENTRY(DailyChallengeState, STATE_DONE), CW_ENUM_ENTRY(DailyChallengeState, STATE_NEXT),
      CW_ENUM_ENTRY(DailyChallengeState, STATE_PREVIOUS), CW_ENUM_ENTRY(DailyChallengeState, STATE_GIFT)};
};
template <> struct EnumNames<RemoteLevelType> {
  static constexpr std::array kValues{CW_ENUM_ENTRY(RemoteLevelType, Daily), CW_ENUM_ENTRY(RemoteLevelType, ThemedPack)};
};
template <> struct EnumNames<KeyboardKeyType> {
  static constexpr std::array kValues{CW_ENUM_ENTRY(KeyboardKeyType, Back), CW_ENUM_ENTRY(KeyboardKeyType, Character)};
};

}  // namespace cw
