#pragma once
// A pool of ready-made nodes, each carrying a component T (an animated tile, a flying coin):
// taking one from the pool is cheap, and a node given back is switched off and parked under the
// pool's holder node instead of being destroyed.
//
// The pool is made with a holder (usually an inactive node of the scene), a function that
// builds one node, and how many to build up front. GetObject() hands out a parked node, moved
// under the given parent and switched on; when the pool is empty it builds another (unless
// growing is off: then none). InsertObject() takes a node back. Nodes are owned by the tree
// they are in, the parked ones by the holder, which must outlive the pool.

#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"

namespace cw {

template <class T>
class ObjectPool {
 public:
  // Builds the contents of one fresh node: it must add a T.
  using Builder = std::function<void(Node&)>;

  ObjectPool(Node& holder, std::string name, Builder build, std::size_t prewarm = 0, bool grow = true)
      : _holder(holder), _name(std::move(name)), _build(std::move(build)), _grow(grow) {
    Prewarm(prewarm);
  }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // Builds nodes until `count` are parked.
  void Prewarm(std::size_t count) {
    while (_free.size() < count) {
      T* object = Build();
      if (!object) return;
      _free.push_back(object);
    }
  }

  // A node from the pool, now a child of `parent` and active; none when empty and not growing.
  T* GetObject(Node& parent) {
    T* object = nullptr;
    if (!_free.empty()) {
      object = _free.back();
      _free.pop_back();
    } else if (_grow) {
      object = Build();
    }
    if (!object) return nullptr;
    Node& node = object->GetNode();
    if (node.Parent() != &parent) {
      std::unique_ptr<Node> moved = node.Parent()->DetachChild(node);
      parent.AddChild(std::move(moved));
    }
    node.SetActive(true);
    return object;
  }

  // Switches the node off and parks it under the holder. False for an object this pool did not
  // make, or one already parked.
  bool InsertObject(T& object) {
    if (!Owns(object) || IsParked(object)) return false;
    Node& node = object.GetNode();
    node.SetActive(false);
    if (node.Parent() != &_holder) {
      assert(node.Parent() && "pooled nodes stay in a tree");
      std::unique_ptr<Node> moved = node.Parent()->DetachChild(node);
      _holder.AddChild(std::move(moved));
    }
    _free.push_back(&object);
    return true;
  }

  [[nodiscard]] bool Owns(const T& object) const {
    for (const T* made : _made)
      if (made == &object) return true;
    return false;
  }
  [[nodiscard]] bool IsParked(const T& object) const {
    for (const T* parked : _free)
      if (parked == &object) return true;
    return false;
  }
  [[nodiscard]] std::size_t FreeCount() const { return _free.size(); }
  [[nodiscard]] std::size_t CreatedCount() const { return _made.size(); }
  [[nodiscard]] Node& Holder() const { return _holder; }

 private:
  T* Build() {
    Node& node = _holder.CreateChild(_name);
    node.SetActive(false);
    _build(node);
    T* object = node.GetComponent<T>();
    assert(object && "the pool's builder must add the pooled component");
    if (!object) {
      _holder.DestroyChild(node);
      return nullptr;
    }
    _made.push_back(object);
    return object;
  }

  Node& _holder;
  std::string _name;
  Builder _build;
  bool _grow;
  std::vector<T*> _free;
  std::vector<T*> _made;
};

}  // namespace cw
