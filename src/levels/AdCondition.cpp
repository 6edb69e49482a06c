/*
 * Matches a player's install source against a filter of three text fields, and converts the filter
 * to and from JSON. A field missing from the JSON loads as empty, and an empty field accepts any
 * install.
 */
#include "levels/AdCondition.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace cw {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative char values.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool FieldPasses(std::string_view field, std::string_view installValue) {
  if (field.empty() || field == "*") return true;
  if (installValue.empty()) return false;
  const std::string value = Lower(installValue);
  const std::string wanted = Lower(field);
  // The whole field is tried first, so a "|" in it can also match literally.
  if (value.find(wanted) != std::string::npos) return true;
  if (wanted.find('|') == std::string::npos) return false;
  std::size_t start = 0;
  // With "ab|cd" the pieces start at 0 and 3, and the next start, 6, ends the loop.
  while (start <= wanted.size()) {
    std::size_t end = wanted.find('|', start);
    if (end == std::string::npos) end = wanted.size();
    std::string_view alternative(wanted.data() + start, end - start);
    // An empty alternative ("a||b", a trailing "|") would match every install: it matches nothing.
    if (!alternative.empty() && value.find(alternative) != std::string::npos) return true;
    start = end + 1;
  }
  return false;
}

// Missing and null members give "", while a member of another non-string type makes get throw.
std::string Text(const nlohmann::json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return {};
  return it->get<std::string>();
}

}  // namespace

bool AdCondition::IsValid(std::string_view installNetwork, std::string_view installCampaign,
                          std::string_view installSiteId) const {
  return FieldPasses(network, installNetwork) && FieldPasses(campaign, installCampaign) &&
         FieldPasses(site_id, installSiteId);
}

void to_json(nlohmann::json& json, const AdCondition& value) {
  json = nlohmann::json{{"network", value.network}, {"campaign", value.campaign}, {"site_id", value.site_id}};
}

void from_json(const nlohmann::json& json, AdCondition& value) {
  value.network = Text(json, "network");
  value.campaign = Text(json, "campaign");
  value.site_id = Text(json, "site_id");
}

}  // namespace cw
