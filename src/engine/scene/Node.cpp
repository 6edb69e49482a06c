#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

namespace cw {

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
  if (!_destroying) BeginDestroy();
  // Every OnDestroy of the subtree runs while the whole subtree is still in memory: own
  // components first, then the children (each doing the same), and only then is anything freed.
  for (std::size_t i = _components.size(); i-- > 0;) {
    Component* component = _components[i].get();
    component->_destroying = true;
    component->OnDestroy();
  }
  while (!_children.empty()) {
    std::unique_ptr<Node> child = std::move(_children.back());
    _children.pop_back();
    child.reset();
  }
  _components.clear();
}

void Node::BeginDestroy() {
  _destroying = true;
  RefreshSubtree();
}

Node& Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

Node& Node::AddChild(std::unique_ptr<Node> child) {
  assert(child && !child->_parent && "AddChild takes a detached node");
  Node& added = *child;
  added._parent = this;
  _children.push_back(std::move(child));
  added.RefreshSubtree();
  return added;
}

std::unique_ptr<Node> Node::DetachChild(Node& child) {
  auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == _children.end()) return nullptr;
  std::unique_ptr<Node> detached = std::move(*it);
  _children.erase(it);
  detached->_parent = nullptr;
  detached->RefreshSubtree();
  return detached;
}

bool Node::DestroyChild(Node& child) {
  auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == _children.end()) return false;
  // The last OnDisable calls go out while the child is still part of the tree.
  child.BeginDestroy();
  it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == _children.end()) return true;  // a callback took it out already
  std::unique_ptr<Node> doomed = std::move(*it);
  _children.erase(it);
  doomed.reset();
  return true;
}

std::size_t Node::SiblingIndex() const {
  if (!_parent) return 0;
  const auto& siblings = _parent->_children;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->_parent)
    if (!n->_activeSelf || n->_destroying) return false;
  return true;
}

void Node::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshSubtree();
}

void Node::RefreshSubtree() {
  // Indices, not iterators: callbacks may add components or children while we walk.
  for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->RefreshActive();
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshSubtree();
}

Node* Node::FindChild(std::string_view name) const {
  for (const auto& child : _children)
    if (child->_name == name) return child.get();
  return nullptr;
}

Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (current && !path.empty()) {
    const std::size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (segment.empty()) continue;
    current = current->FindChild(segment);
  }
  return const_cast<Node*>(current);
}

Node* Node::FindDescendant(std::string_view name) const {
  for (const auto& child : _children) {
    if (child->_name == name) return child.get();
    if (Node* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component& attached = *component;
  attached._node = this;
  _components.push_back(std::move(component));
  attached.OnCreate();
  attached.RefreshActive();
}

bool Node::RemoveComponent(Component& component) {
  auto it = std::find_if(_components.begin(), _components.end(), [&](const auto& c) { return c.get() == &component; });
  if (it == _components.end()) return false;
  if (component._destroying) return true;  // already on its way out (removed from its own OnDestroy)
  component._destroying = true;
  component.RefreshActive();
  component.OnDestroy();
  it = std::find_if(_components.begin(), _components.end(), [&](const auto& c) { return c.get() == &component; });
  if (it == _components.end()) return true;
  std::unique_ptr<Component> doomed = std::move(*it);
  _components.erase(it);
  doomed.reset();
  return true;
}

}  // namespace cw
