#pragma once
// Object references: shared slots that let long-lived objects (the tutorial, the boosters
// handler) reach one object of a scene that comes and goes, such as today's Classic button on
// the main menu. The object itself carries a setter component that fills the slot when it is
// created and empties it when it is destroyed; the slot never owns what it points to.
// Listeners of onReferenceChanged(old, new) hear of every change; on clearing, `old` is still
// alive, so they can let go of it.

#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "framework/AbstractLogger.h"
#include "framework/Event.h"

namespace cw {

class Button;
// The scroll area and canvas components belong to the UI toolkit; their slots only hold pointers.
class ScrollRect;
class Canvas;

template <class T>
class ObjectReference {
 public:
  Event<T*, T*> onReferenceChanged;

  [[nodiscard]] T* Value() const { return _value; }
  [[nodiscard]] bool HasValue() const { return _value != nullptr; }

  void SetValue(T* value) {
    if (value == _value) return;
    T* old = _value;
    _value = value;
    onReferenceChanged.Invoke(old, value);
  }
  // Empties the slot only while it still holds `value`: a newer object may have taken it over.
  void Clear(T* value) {
    if (value && value == _value) SetValue(nullptr);
  }

 private:
  T* _value = nullptr;
};

// Sits on the referenced object's node. For a component type the target is the node's first
// component of that type, which must be added before the setter; for Node it is the node itself.
template <class T>
class ObjectReferenceSetter : public Component {
 public:
  explicit ObjectReferenceSetter(ObjectReference<T>& reference) : _reference(reference) {}

  [[nodiscard]] T* Target() const { return _target; }

 protected:
  void OnCreate() override {
    if constexpr (std::is_same_v<T, Node>)
      _target = &GetNode();
    else
      _target = GetNode().template GetComponent<T>();
    if (_target)
      _reference.SetValue(_target);
    else
      FrameworkLogger::Log(
          [&] { return "Object reference setter on " + GetNode().Name() + " found nothing to reference"; },
          LogSeverity::Warning);
  }
  void OnDestroy() override {
    _reference.Clear(_target);
    _target = nullptr;
  }

 private:
  ObjectReference<T>& _reference;
  T* _target = nullptr;
};

using ButtonReference = ObjectReference<Button>;
using ScrollRectReference = ObjectReference<ScrollRect>;
using CanvasReference = ObjectReference<Canvas>;
using NodeReference = ObjectReference<Node>;

using ButtonReferenceSetter = ObjectReferenceSetter<Button>;
using ScrollRectReferenceSetter = ObjectReferenceSetter<ScrollRect>;
using CanvasReferenceSetter = ObjectReferenceSetter<Canvas>;
using NodeReferenceSetter = ObjectReferenceSetter<Node>;

}  // namespace cw
