#pragma once
// The home screen (the "Main" state). A fixed top bar (the title, the balance HomeShop with
// HomeCoins, HomeCalendar, TopSettings) and bottom bar (TabHome, TabPacks) around a scrolling list:
// today's date, the daily challenge card (TodayClassic, TodayMini, TodayMastery with their
// progress, the Mastery lock by stars, the streak and its day slots), the two featured older
// dailies (Featured1 unlocked by an advertisement, Featured2 with coins), and up to five games in
// progress (Continue1 ... Continue5), without today's.
//
// Opening sequence, when it opens and at local midnight while open: today's completions fly to
// their day slot, then (once nothing blocks input) the streak's progress is checked (a gift, or a
// missed day's restart), then the daily gifts may appear. It is the streak's views: the gift box
// flies from the gift slot, the missed day's heart breaks and flies to the first empty slot.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "daily/TodayChallengeHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBehaviour.h"
#include "model/Enums.h"

namespace cw {

struct ScreenContext;
class HomeScreenHandler;
class UI_AnimatedDateView;
class UI_DailyChallegeProgress;

// What a row of the home screen shows.
struct HomeRowInfo {
  std::string title;     // "" while the crossword is not on the device
  std::string subtitle;  // size and state ("In progress · 12 of 40", "Solved · 3:12")
  int stars = 0;         // stars earned, shown for a solved crossword
  bool playable = false;
  float progress = 0.0f;  // the filled share of a started game, 1 for a solved one
};

// A game in progress, newest first.
struct HomeGameInProgress {
  std::string id;
  std::string title;
  std::string subtitle;
};

class UIBehaviour_MainMenu : public UIBehaviour, public ITodayChallengeViews {
 public:
  UIBehaviour_MainMenu(ScreenContext& context, UIStateBase& state, HomeScreenHandler& handler);
  ~UIBehaviour_MainMenu() override;

  void OnOpened() override;
  void OnClosed() override;
  void ReloadView();

  // The streak's views.
  void ShowGiftBox(const std::vector<OB_Reward>& rewards, const std::string& source,
                   std::function<void()> onComplete) override;
  void PlayDayMissed(std::function<void()> done) override;
  void RebuildSlots() override;

  // Shown by the daily gifts in the opening sequence (none: no gifts).
  std::function<void()> showDailyGifts;
  // The first opening after launch opens the crossword of the notification the game was opened
  // from, if any, and ends the sequence there: true when it did (none: never).
  std::function<bool()> openFromNotification;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  struct TodayButton {
    DailyChallengeType type;
    Node* node = nullptr;
    Button* button = nullptr;
    Text* subtitle = nullptr;
    Text* stars = nullptr;
    Image* progress = nullptr;
    Node* progressTrack = nullptr;
    Node* lock = nullptr;
    Text* lockText = nullptr;
  };
  struct ContinueRow {
    Node* node = nullptr;
    Text* title = nullptr;
    Text* subtitle = nullptr;
    std::string id;
  };
  struct FeaturedButton {
    Node* node = nullptr;
    Text* title = nullptr;
    Text* subtitle = nullptr;
    Node* adBadge = nullptr;
    Text* price = nullptr;
  };

  void BuildBars(Node& root);
  float BuildToday(Node& list, float y);
  float BuildFeatured(Node& list, float y);
  float BuildContinue(Node& list, float y);
  void RunOpeningSequence();
  void AnimateCompletions(std::function<void()> then);
  [[nodiscard]] bool MasteryLocked() const;
  [[nodiscard]] BoolVariable* CompletedFlag(DailyChallengeType type) const;

  ScreenContext& _context;
  HomeScreenHandler& _handler;
  Text* _date = nullptr;
  Node* _list = nullptr;
  Node* _continueHeading = nullptr;
  Node* _featuredHeading = nullptr;
  Node* _heart = nullptr;
  UI_DailyChallegeProgress* _progress = nullptr;
  UI_AnimatedDateView* _dateBadge = nullptr;
  std::vector<TodayButton> _today;
  std::array<FeaturedButton, 2> _featuredButtons{};
  // The featured pack: its card, title and progress or price.
  Node* _featuredPack = nullptr;
  Text* _featuredPackTitle = nullptr;
  Image* _featuredPackBadge = nullptr;
  Image* _featuredPackLogo = nullptr;
  Text* _featuredPackState = nullptr;
  std::string _featuredPackId;
  void ReloadFeaturedPack();
  // The welcome pack's card under today's card; what follows it moves up while it is hidden.
  Node* _welcome = nullptr;
  Text* _welcomeName = nullptr;
  Text* _welcomeState = nullptr;
  std::string _welcomePackId;
  float _welcomeShift = 0.0f;
  float _listHeight = 0.0f;
  std::vector<std::pair<Node*, float>> _belowWelcome;
  std::vector<float> _belowWelcomeX;
  RectF _welcomeRect;
  float _todayBottom = 0.0f;
  // On a landscape canvas the cards stand in two columns: today's card on the left, the welcome
  // pack and what follows it on the right, starting level with today's card; the bars span both.
  [[nodiscard]] bool Wide() const;
  void ApplyWidth();
  void PlaceCards();
  bool _wide = false;
  Node* _topBar = nullptr;
  Node* _bottomBar = nullptr;
  Node* _scroll = nullptr;
  std::vector<std::pair<Node*, float>> _barRight;
  std::vector<Node*> _tabs;
  float BuildWelcome(Node& list, float y);
  void ReloadWelcomePack();
  std::vector<ContinueRow> _continue;
  bool _open = false;
  bool _firstLaunch = true;
  std::uint64_t _sequence = 0;
};

}  // namespace cw
