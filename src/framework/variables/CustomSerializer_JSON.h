#pragma once
// JSON serializers for records, lists and other values with to_json / from_json.
// CustomSerializer_JSON writes nlohmann's own JSON; CustomSerializer_JSON_Quorvex also writes
// dictionaries (with any key type) as JSON objects. See JsonCodec.h.

#include "framework/variables/CustomSerializer.h"
#include "framework/variables/JsonCodec.h"

namespace cw {

// The shared body of the two: JSON text without white space, read back through the same codec.
template <class T, class Codec>
class _CustomSerializer_JsonBase : public _CustomSerializer<T> {
 public:
  [[nodiscard]] std::string Serialize(const T& value) const override { return DumpJson(Codec::ToJson(value)); }
  [[nodiscard]] T Deserialize(std::string_view text) const override { return ParseJsonAs<T, Codec>(text); }
};

template <class T>
class CustomSerializer_JSON final : public _CustomSerializer_JsonBase<T, PlainJsonCodec> {};

template <class T>
class CustomSerializer_JSON_Quorvex final : public _CustomSerializer_JsonBase<T, QuorvexJsonCodec> {};

}  // namespace cw
