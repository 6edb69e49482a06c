#include "framework/variables/ScalarVariables.h"

namespace cw {

void LanguageVariable::DeserializeValue(std::string_view text) {
  const SystemLanguage language = _Serializer().Deserialize(text);
  // The serializer keeps a number outside the table; as the game's language it names nothing.
  if (EnumName(language).empty()) throw SerializationError(QuoteForLog(text) + " names no language");
  MutableValue() = language;
}

bool LanguageVariable::ReplaceUnreadableStoredValue() {
  MutableValue() = DefaultValue();
  return true;
}

}  // namespace cw
