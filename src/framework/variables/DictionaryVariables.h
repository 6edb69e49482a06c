#pragma once
// Variables whose value is a dictionary, stored in the dictionary text form (see
// CustomSerializer_Dictionary.h), and the language-keyed ones built on them.
//
// Entries changed in place through MutableValue() are neither notified nor saved until
// ForceSerialize() is called: that is the contract the game's code is written against.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/SystemLanguage.h"
#include "framework/variables/CustomSerializer_Dictionary.h"
#include "framework/variables/ReactiveVariable.h"

namespace cw {

template <DictionaryKey K, class V>
class _DictionaryVariable_Generic
    : public _ReactiveVariable_CustomSerialized<std::map<K, V>, CustomSerializer_Dictionary<K, V>> {
  using Base = _ReactiveVariable_CustomSerialized<std::map<K, V>, CustomSerializer_Dictionary<K, V>>;

 public:
  using Base::Base;
};

// The same for collection-valued V (lists, maps): values are written with maps as JSON objects.
template <DictionaryKey K, class V>
class DictionaryVariable_GenericCollection
    : public _ReactiveVariable_CustomSerialized<std::map<K, V>, CustomSerializer_DictionaryCollection<K, V>> {
  using Base = _ReactiveVariable_CustomSerialized<std::map<K, V>, CustomSerializer_DictionaryCollection<K, V>>;

 public:
  using Base::Base;
};

// Marks the variables that keep one entry per game language.
class iLanguageVariable {
 public:
  virtual ~iLanguageVariable() = default;
};

// A language-keyed dictionary variable with the indexer the game uses: reading a language with no
// entry gives the empty value without storing it (changes made to that copy are lost); writing
// stores the value and then does what ForceSerialize() does.
template <class Base>
class _LanguageDictionaryVariable : public Base, public iLanguageVariable {
 public:
  using Item_t = typename Base::ValueType::mapped_type;

  _LanguageDictionaryVariable(FrameScheduler& scheduler, typename Base::Config config)
      : Base(scheduler, WithLangSpecific(std::move(config))) {}

  [[nodiscard]] Item_t Item(SystemLanguage language) const {
    const auto& entries = this->Value();
    auto it = entries.find(language);
    return it == entries.end() ? EmptyItem() : it->second;
  }
  void SetItem(SystemLanguage language, Item_t value) {
    this->MutableValue().insert_or_assign(language, std::move(value));
    this->ForceSerialize();
  }
  [[nodiscard]] bool HasItem(SystemLanguage language) const { return this->Value().count(language) != 0; }

 protected:
  // What a language without an entry reads as; the game's date variant reads the minimum date.
  [[nodiscard]] virtual Item_t EmptyItem() const { return Item_t{}; }

 private:
  static typename Base::Config WithLangSpecific(typename Base::Config config) {
    config.langSpecific = true;
    return config;
  }
};

class DictionaryVariable_LangBool : public _LanguageDictionaryVariable<_DictionaryVariable_Generic<SystemLanguage, bool>> {
 public:
  using _LanguageDictionaryVariable::_LanguageDictionaryVariable;
};

class DictionaryVariable_LangInt : public _LanguageDictionaryVariable<_DictionaryVariable_Generic<SystemLanguage, int>> {
 public:
  using _LanguageDictionaryVariable::_LanguageDictionaryVariable;
};

class DictionaryVariable_LangString
    : public _LanguageDictionaryVariable<_DictionaryVariable_Generic<SystemLanguage, std::string>> {
 public:
  using _LanguageDictionaryVariable::_LanguageDictionaryVariable;
};

class DictionaryVariable_LangIntArray
    : public _LanguageDictionaryVariable<DictionaryVariable_GenericCollection<SystemLanguage, std::vector<int>>> {
 public:
  using _LanguageDictionaryVariable::_LanguageDictionaryVariable;
};

class DictionaryVariable_LangStringArray
    : public _LanguageDictionaryVariable<DictionaryVariable_GenericCollection<SystemLanguage, std::vector<std::string>>> {
 public:
  using _LanguageDictionaryVariable::_LanguageDictionaryVariable;
};

}  // namespace cw
