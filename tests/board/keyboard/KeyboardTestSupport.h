#pragma once
// A small keyboard in a scene, driven through the scene's pointer input and the scheduler.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/keyboard/KeyboardLayout.h"
#include "board/keyboard/KeyboardView.h"
#include "board/keyboard/UIKeyboard_KeyUpEntryView.h"
#include "board/keyboard/UIKeyboard_KeyUpView.h"
#include "board/keyboard/UIKeyboard_Key_Character.h"
#include "engine/SceneTestSupport.h"
#include "framework/variables/ScalarVariables.h"

namespace cw::test {

// Two rows: four letter keys (one German only, one with lower-case variants), then Back.
inline constexpr const char* kSmallLayout = R"({"rows": [
  {"keys": [
    {"name": "K1", "Value": [{"Language": "English", "Characters": ["q"]}, {"Language": "German", "Characters": ["Q"]}]},
    {"name": "K2", "Value": [{"Language": "English", "Characters": ["e", "é", "è"]}, {"Language": "German", "Characters": ["E"]}]},
    {"name": "K3", "Value": [{"Language": "English", "Characters": ["O"]}, {"Language": "German", "Characters": ["O", "Ö"]}]},
    {"name": "K4", "Value": [{"Language": "German", "Characters": ["ü"]}]}
  ]},
  {"keys": [{"name": "Back", "type": "Back", "width": 1.5}]}
]})";

class KeyboardFixture : public SceneFixture {
 protected:
  explicit KeyboardFixture(const char* layoutJson = kSmallLayout) {
    keyboard = &KeyboardView::Build(scene.Root(), KeyboardLayout::Parse(layoutJson, "test layout"),
                                    {onKeyPressed, language, scheduler, nullptr});
    onKeyPressed.Subscribe(this, [this](KeyboardKeyType type, const std::string& key) { typed.emplace_back(type, key); });
    keyboard->OnKeyAllLettersShownEvent().Subscribe(this, [this] { ++allShown; });
    keyboard->Activated();
  }
  // The event and the variable go before the scene (a base): the keys let go of them first.
  ~KeyboardFixture() override {
    if (keyboard->IsActive()) keyboard->Deactivated();
    onKeyPressed.UnsubscribeAll(this);
  }

  UIKeyboard_Key_Character& Key(const char* name) {
    auto* key = dynamic_cast<UIKeyboard_Key_Character*>(keyboard->FindKey(name));
    EXPECT_NE(key, nullptr) << name;
    return *key;
  }
  UIKeyboard_KeyUpView& Strip(const char* name) { return *Key(name).KeyUpView(); }
  static PointF Centre(const Node& node) {
    return node.WorldRect().Center();
  }
  PointF KeyCentre(const char* name) { return Centre(keyboard->FindKey(name)->GetNode()); }
  // Where the strip's entry showing `letter` is.
  PointF EntryCentre(const char* key, const std::string& letter) {
    for (UIKeyboard_KeyUpEntryView* entry : Strip(key).ShownKeyViews())
      if (entry->Key() == letter) return Centre(entry->GetNode());
    ADD_FAILURE() << letter << " not shown above " << key;
    return {};
  }
  // Letters typed as Character keys, in order.
  std::vector<std::string> Letters() const {
    std::vector<std::string> letters;
    for (const auto& [type, key] : typed)
      if (type == KeyboardKeyType::Character) letters.push_back(key);
    return letters;
  }

  KeyboardInputEvent onKeyPressed;
  LanguageVariable language{scheduler, {.key = "language", .defaultValue = SystemLanguage::English}};
  KeyboardView* keyboard = nullptr;
  std::vector<std::pair<KeyboardKeyType, std::string>> typed;
  int allShown = 0;
};

}  // namespace cw::test
