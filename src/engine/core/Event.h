#pragma once
// Events: lists of callbacks, the game's way of telling others that something happened.
//
// A subscriber is identified by its target object and method, so unsubscribing with the same
// object and method removes it even though the callable is built anew:
//   event.Subscribe(this, &TileView::SetNumber);   ...   event.Unsubscribe(this, &TileView::SetNumber);
// A lambda needs an explicit owner key (and a tag when one owner holds several).
// Subscribing twice with the same identity keeps one entry; unsubscribing (or subscribing) during
// Invoke is safe: removed subscribers are not called any more, new ones are called from the next
// Invoke on. Copying an event copies its subscriber list, as assigning a delegate does.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace cw {

// Who a subscription belongs to: the target object plus a method identity or an owner's tag.
struct SubscriberId {
  const void* target = nullptr;
  std::size_t methodType = 0;  // typeid hash of the member-pointer type; 0 for keyed lambdas
  std::array<unsigned char, 16> method{};
  std::uint64_t tag = 0;

  bool operator==(const SubscriberId& o) const {
    return target == o.target && methodType == o.methodType && method == o.method && tag == o.tag;
  }

  template <class T, class M>
  static SubscriberId Of(const T* target, M method) {
    static_assert(sizeof(M) <= 16, "member pointer too large for SubscriberId");
    SubscriberId id;
    id.target = target;
    id.methodType = typeid(M).hash_code();
    std::memcpy(id.method.data(), &method, sizeof(M));
    return id;
  }
  static SubscriberId Keyed(const void* owner, std::uint64_t tag) {
    SubscriberId id;
    id.target = owner;
    id.tag = tag;
    return id;
  }
};

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  Event(const Event& other) { CopyFrom(other); }
  Event& operator=(const Event& other) {
    if (this != &other) {
      _subs.clear();
      CopyFrom(other);
    }
    return *this;
  }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  void Subscribe(T* target, M method) {
    Add(SubscriberId::Of(target, method), [target, method](Args... args) { (target->*method)(args...); });
  }
  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  void Unsubscribe(T* target, M method) {
    Remove(SubscriberId::Of(target, method));
  }

  // A callable owned by `owner`; (owner, tag) is its identity.
  void Subscribe(const void* owner, Callback fn, std::uint64_t tag = 0) {
    Add(SubscriberId::Keyed(owner, tag), std::move(fn));
  }
  void Unsubscribe(const void* owner, std::uint64_t tag = 0) { Remove(SubscriberId::Keyed(owner, tag)); }

  // Removes every subscription whose target or owner is `target`.
  void UnsubscribeAll(const void* target) {
    for (auto& s : _subs)
      if (s->id.target == target) s->alive = false;
    Compact();
  }
  void Clear() {
    for (auto& s : _subs) s->alive = false;
    _subs.clear();
  }

  // Moves the subscriptions from position `from` on (those made since Count() was `from`) to
  // just before the first subscription of `place`, in their order: a view built late answers in
  // the turn that was kept for it. Nothing moves when `place` has no subscription.
  void MoveBefore(std::size_t from, const void* place) {
    if (from >= _subs.size()) return;
    const auto at = std::find_if(_subs.begin(), _subs.begin() + static_cast<std::ptrdiff_t>(from),
                                 [place](const std::shared_ptr<Sub>& s) { return s->id.target == place; });
    if (at == _subs.begin() + static_cast<std::ptrdiff_t>(from)) return;
    std::rotate(at, _subs.begin() + static_cast<std::ptrdiff_t>(from), _subs.end());
  }

  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  [[nodiscard]] bool Contains(T* target, M method) const {
    return Find(SubscriberId::Of(target, method)) != nullptr;
  }
  [[nodiscard]] std::size_t Count() const { return _subs.size(); }
  [[nodiscard]] bool Empty() const { return _subs.empty(); }

  void Invoke(Args... args) const {
    if (_subs.empty()) return;
    // Snapshot: subscribers may change the list while we call them.
    auto snapshot = _subs;
    for (auto& s : snapshot)
      if (s->alive) s->fn(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Sub {
    SubscriberId id;
    Callback fn;
    bool alive = true;
  };

  void Add(SubscriberId id, Callback fn) {
    if (Find(id)) return;
    _subs.push_back(std::make_shared<Sub>(Sub{id, std::move(fn), true}));
  }
  void Remove(const SubscriberId& id) {
    for (auto& s : _subs)
      if (s->id == id) s->alive = false;
    Compact();
  }
  void Compact() {
    std::erase_if(_subs, [](const std::shared_ptr<Sub>& s) { return !s->alive; });
  }
  const Sub* Find(const SubscriberId& id) const {
    for (auto& s : _subs)
      if (s->id == id) return s.get();
    return nullptr;
  }
  void CopyFrom(const Event& other) {
    _subs.reserve(other._subs.size());
    for (auto& s : other._subs) _subs.push_back(std::make_shared<Sub>(Sub{s->id, s->fn, true}));
  }

  std::vector<std::shared_ptr<Sub>> _subs;
};

// The framework's named events.
using SimpleEvent = Event<>;
template <class T>
using _GenericEvent = Event<T>;
using BoolEvent = Event<bool>;
using IntEvent = Event<int>;
using FloatEvent = Event<float>;
using StringEvent = Event<std::string>;
template <class T, class U>
using _Event_T2 = Event<T, U>;
template <class T, class U, class V>
using _Event_T3 = Event<T, U, V>;
using StringActionEvent = Event<std::string, std::function<void()>>;
// The game's own: an event carrying a parameterless callback.
using ActionEvent = Event<std::function<void()>>;

}  // namespace cw
