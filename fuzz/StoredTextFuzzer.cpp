// The stored text forms of the persisted variables (dictionaries of records, lists, scalars) and
// the remote configuration's values, which reach the same readers.
#include "framework/variables/ArrayVariables.h"
#include "framework/variables/DictionaryVariables.h"
#include "framework/variables/ScalarVariables.h"
#include "fuzz/FuzzSupport.h"
#include "levels/RemoteLevelsRecords.h"
#include "levels/saved/PlayedCalendarGamesDataVariable.h"
#include "platform/remote_config/RemoteConfigValues.h"

// Feeds one input to every reader in turn, whatever the earlier ones made of it. There is no try
// block here, so an exception that escapes a reader ends the run as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cw;
  (void)fuzz::Cipher();  // quiets the logs
  const std::string_view text = fuzz::Text(data, size);
  // Static, so built once and kept for the whole run: a variable enters each input with what the
  // previous ones left in it. The scheduler is declared first because the variables are built on
  // it and must be destroyed before it.
  static FrameScheduler scheduler;
  static IntVariable number(scheduler, IntVariable::Config{.key = "n"});
  static LanguageVariable language(scheduler, LanguageVariable::Config{.key = "language"});
  static DateTimeVariable date(scheduler, DateTimeVariable::Config{.key = "date"});
  static StringArrayVariable list(scheduler, StringArrayVariable::Config{.key = "list"});
  static DictionaryVariable_LangStringArray perLanguage(scheduler, DictionaryVariable_LangStringArray::Config{.key = "p"});
  static DictionaryVariable_LangDateTime dates(scheduler, DictionaryVariable_LangDateTime::Config{.key = "d"});
  static CachedRemoteLevelsVariable record(scheduler, CachedRemoteLevelsVariable::Config{.key = "r"});
  // Saving follows every load, even a refused one, so the writer also runs on whatever value the
  // variable then holds.
  for (_ReactiveVariable* variable : std::initializer_list<_ReactiveVariable*>{
           &number, &language, &date, &list, &perLanguage, &dates, &record}) {
    (void)variable->Serialized_Load(text);
    (void)variable->Serialized_Save();
  }
  RemoteConfigValues values;
  if (values.ApplyFetched(text)) (void)values.GetString("remote_levels_root_url");
  // A frame of zero length gives work queued by the loads a chance to run before the next input.
  scheduler.Step(0.0);
  return 0;
}
