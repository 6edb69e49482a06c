#pragma once
// One cell of the board on screen: draws a Tile (its colour for the selection, its letter and
// clue number, the corner mark of a revealed letter, the rim of a special word) and turns a tap
// into a selection. The view holds no game state: it listens to its tile's change events while
// attached and redraws itself.
//
// The view's node is one cell of the tiles container's grid layout; below it a "Face" node, sized
// by SetSize, carries the drawn parts and the tap area, and is what flips. Views are made once
// per scene (CreateTileViewBlock) and reused for every level: DestroyBoard hides them, Initialize
// attaches the next tile. The node owns the view; the board manager, the level in play, the
// scheduler, the event and the variable in TileViewLinks outlive it.

#include <functional>
#include <memory>

#include "board/BoardLook.h"
#include "engine/core/FrameScheduler.h"
#include "engine/core/Tween.h"
#include "engine/scene/PointerInput.h"
#include "framework/Event.h"
#include "framework/ui/UIBehaviour_Component.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/LevelInPlay.h"
#include "model/Tile.h"

namespace cw {

class BoardManager;
class HitArea;
class Image;
class LayoutElement;
class Node;
class Text;

struct TileViewLinks {
  BoardManager& boardManager;
  ILevelInPlay& levelManager;
  FrameScheduler& scheduler;
  TweenManager& tweens;
  SimpleEvent& onWordDirectionChangedEvent;
  BoolVariable& seeWrongActivatedVariable;
  TileLook look{};
  // Plays the tap sound; none plays nothing.
  std::function<void()> clickSound{};
};

class TileView : public UIBehaviour_Component, public IPointerHandler {
 public:
  explicit TileView(TileViewLinks links);
  ~TileView() override;

  // Attaches the view to `tileData` and shows it (see the board manager's SetupBoard).
  void Initialize(Tile& tileData);
  // Shows the view on the grid or takes it off (a hidden view also lets go of its tile).
  void SetStateOnGrid(bool state);
  void SetSize(float size);
  // Takes another look (a palette chosen in the settings) and redraws in it.
  void SetLook(const TileLook& look);
  [[nodiscard]] const TileLook& Look() const { return _look; }
  void SetInputLetter();
  void SetNumber();
  void SetActivated();
  // Once a tile of a special word, always decorated until the next Initialize.
  void SetSpecial();
  void SetTileColorForCurrentState();
  // The same on the next frame, when the selected word has been recomputed.
  void SetTileColorForCurrentStateDelayed();
  void SetTextColorForCurrentState();
  void SetMarkerForCurrentState();
  void SetSortingOrder();
  // The reveal flip: after `delay` turns edge-on in 0.2 s, runs `onMidPoint` (the board writes
  // the letter then) and turns back in 0.2 s.
  void Flip(double delay, std::function<void()> onMidPoint);
  // Fades the tile square and its shadow over the owning screen's transition.
  void Fade(float value);

  void Activated() override;
  void Deactivated() override;

  // The tile shown; null while hidden, and once the game that owns the tile is gone.
  [[nodiscard]] Tile* Data() const;
  [[nodiscard]] bool IsVisible() const { return _isVisible; }
  [[nodiscard]] bool IsSpecialShown() const { return _isSpecial; }
  [[nodiscard]] float Size() const { return _size; }

  // The drawn parts, for the screen (and its tests) to look at.
  [[nodiscard]] Node& Face() const { return *_face; }
  [[nodiscard]] Image& Background() const { return *_background; }
  [[nodiscard]] Image& Shadow() const { return *_shadow; }
  [[nodiscard]] Image& Marker() const { return *_marker; }
  [[nodiscard]] Image& Highlight() const { return *_highlight; }
  [[nodiscard]] Text& NumberText() const { return *_number; }
  [[nodiscard]] Text& LetterText() const { return *_letter; }
  [[nodiscard]] HitArea& Collider() const { return *_collider; }
  // The colour-blind palette's shape cues.
  [[nodiscard]] Image& Frame() const { return *_frame; }
  [[nodiscard]] Image& WordBar() const { return *_wordBar; }
  [[nodiscard]] Image& WrongMark() const { return *_wrongMark; }
  [[nodiscard]] Image& SpecialMark() const { return *_specialMark; }

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void AttachTileHandlers();
  void DetachTileHandlers();
  void ApplyTileColor(Color color);
  // The duration of the opening and closing of the screen this view is on; 0 for none.
  [[nodiscard]] double TransitionDuration() const;

  BoardManager& _boardManager;
  ILevelInPlay& _levelManager;
  FrameScheduler& _scheduler;
  TweenManager& _tweens;
  SimpleEvent& _onWordDirectionChangedEvent;
  BoolVariable& _seeWrongActivatedVariable;
  TileLook _look;
  std::function<void()> _clickAudioData;

  Node* _face = nullptr;
  HitArea* _collider = nullptr;
  LayoutElement* _layoutElement = nullptr;
  Image* _background = nullptr;
  Image* _marker = nullptr;
  Image* _highlight = nullptr;
  Image* _shadow = nullptr;
  Text* _number = nullptr;
  Text* _letter = nullptr;
  Image* _wordBar = nullptr;
  Image* _frame = nullptr;
  Image* _wrongMark = nullptr;
  Image* _specialMark = nullptr;
  bool _shownSelected = false;

  Tile* _data = nullptr;
  std::weak_ptr<GameLevelData> _level;  // the game that owns _data
  bool _isVisible = true;
  bool _isSpecial = false;
  bool _subscribed = false;
  float _size = 0.0f;
  // Where the last Fade goes: the screen's closing fades the square out, its opening back in.
  float _fadeTarget = 1.0f;
  RoutineHandle _pendingColor = 0;
  TweenHandle _flip = 0;
};

// Builds the square block of n x n tile views under `container`, in row-major order, and puts a
// grid layout (n columns until a level sets its own) on the container. Returns the views.
std::vector<TileView*> CreateTileViewBlock(Node& container, int n, const TileViewLinks& links);

}  // namespace cw
