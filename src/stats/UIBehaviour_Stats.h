#pragma once
// The statistics screen (state "Stats", opened by the home's HomeStats): the current and the
// longest daily streak (StatsStreakCurrent, StatsStreakLongest: the same counters as the home's
// StreakCount), per kind of crossword (Classic, Mini, Mastery, Packs) the crosswords solved and
// the best and average times (StatsSolved<Kind>, StatsBest<Kind>, StatsAverage<Kind>), and a bar
// chart of the solves of the last weeks (StatsWeek1 ... oldest first, each with its Bar, Count and
// Label). TopBack and the back key go back one screen.
//
// Builds its view below its node's "Content" child when created and reads the figures each time
// it opens. Without the stats subsystem in the context it shows the figures of nothing solved.
// Owned by its node; the context and the state outlive it.

#include <array>
#include <vector>

#include "framework/ui/UIBehaviour.h"
#include "stats/PlayerStats.h"

namespace cw {

struct ScreenContext;
class Text;

class UIBehaviour_Stats : public UIBehaviour {
 public:
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);
  UIBehaviour_Stats(ScreenContext& context, UIStateBase& state);

  void OnOpened() override;
  void ReloadView();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  struct Row {
    Text* solved = nullptr;
    Text* best = nullptr;
    Text* average = nullptr;
  };
  struct Week {
    Node* bar = nullptr;
    Text* count = nullptr;
    Text* label = nullptr;
  };

  void BuildStreaks(Node& root, float y);
  float BuildTable(Node& root, float y);
  void BuildChart(Node& root, float y);

  ScreenContext& _context;
  UIStateBase& _state;
  Text* _streakCurrent = nullptr;
  Text* _streakLongest = nullptr;
  std::array<Row, kStatsCategories.size()> _rows{};
  std::vector<Week> _weeks;
};

}  // namespace cw
