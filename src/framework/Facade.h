#pragma once
// The command facade: one instance through which game code asks framework services for things
// by command name ("LocalizationCommands.Localize"), without knowing which object serves them.
// Services register the commands they handle (and drop them when they go away); facade events
// are named signals services raise and game code subscribes to with a holder.
// Main thread only.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <typeinfo>
#include <string>
#include <string_view>
#include <vector>

#include "framework/AbstractLogger.h"

namespace cw {

using FacadeParams = std::vector<std::any>;

// Command and event names the game uses.
struct LocalizationCommands {
  static constexpr std::string_view Localize = "LocalizationCommands.Localize";
};
struct ConnectivityCommands {
  static constexpr std::string_view HasInternet = "ConnectivityCommands.HasInternet";
};
struct AttributionCommands {
  static constexpr std::string_view GetAdvertisingId = "AttributionCommands.GetAdvertisingId";
  static constexpr std::string_view TrackEvent = "AttributionCommands.TrackEvent";
};
struct HopscapeCommands {
  static constexpr std::string_view FireMilestone = "HopscapeCommands.FireMilestone";
};
struct AdsCommands {
  static constexpr std::string_view ShowMediationDebugger = "AdsCommands.ShowMediationDebugger";
};
struct GamesManagerCommands {
  static constexpr std::string_view IsTestDevice = "GamesManagerCommands.IsTestDevice";
};
struct AttributionEvents {
  static constexpr std::string_view OnAttributionUpdate = "AttributionEvents.OnAttributionUpdate";
};

class Facade {
 public:
  using Handler = std::function<std::any(const FacadeParams&)>;
  using EventCallback = std::function<void(const FacadeParams&)>;

  static Facade& Instance();

  // A service declares that it handles `command`; `receiver` identifies it for removal.
  // Lazy executions waiting for this command run now.
  void RegisterCommand(std::string_view command, const void* receiver, Handler handler);
  void UnregisterCommands(const void* receiver);
  [[nodiscard]] bool HasReceiver(std::string_view command) const;

  // Runs the command and returns its result as T. With no receiver, or a result of another type,
  // logs a warning and returns T{}.
  template <class T>
  T Execute(std::string_view command, FacadeParams parameters = {}) {
    std::any result = Run(command, parameters, true);
    if (!result.has_value()) return T{};
    if (auto* value = std::any_cast<T>(&result)) return *value;
    Warn(command, "returned a result of another type");
    return T{};
  }
  // Runs a command without a result. With requireReceiver and no receiver, logs an error.
  void Execute(std::string_view command, FacadeParams parameters = {}, bool requireReceiver = false);

  // Runs the command once a service handles it (at once when one does already).
  template <class T>
  void ExecuteLazy(std::string_view command, FacadeParams parameters, std::function<void(T)> callback,
                   std::function<void(std::string)> onError = {}) {
    Lazy lazy;
    lazy.parameters = std::move(parameters);
    lazy.run = [this, cmd = std::string(command), callback = std::move(callback),
                onError = std::move(onError)](const FacadeParams& p) {
      std::any result = Run(cmd, p, true);
      if (auto* value = std::any_cast<T>(&result)) {
        if (callback) callback(*value);
      } else if (onError) {
        onError("command " + cmd + " gave no " + typeid(T).name() + " result");
      }
    };
    QueueLazy(command, std::move(lazy));
  }

  // Facade events. With `history`, a subscriber added after the event was raised is called at once
  // with the last arguments; with `singleUse` it is removed after its first call.
  void AddSubscriber(std::string_view event, EventCallback callback, const void* holder, bool singleUse = false,
                     bool history = false);
  void RemoveSubscribers(std::string_view event, const void* holder);
  void Raise(std::string_view event, FacadeParams parameters = {});

  // Drops every command, lazy call and subscriber (tests, and a game instance shutting down).
  void Reset();

 private:
  struct Lazy {
    FacadeParams parameters;
    std::function<void(const FacadeParams&)> run;
  };
  struct Subscriber {
    EventCallback callback;
    const void* holder;
    bool singleUse;
    bool alive = true;
  };
  struct EventState {
    std::vector<std::shared_ptr<Subscriber>> subscribers;
    bool raised = false;
    FacadeParams last;
  };

  std::any Run(std::string_view command, const FacadeParams& parameters, bool warnIfMissing);
  void QueueLazy(std::string_view command, Lazy lazy);
  static void Warn(std::string_view command, std::string_view what);

  std::map<std::string, std::pair<const void*, Handler>, std::less<>> _commands;
  std::map<std::string, std::vector<Lazy>, std::less<>> _lazy;
  std::map<std::string, EventState, std::less<>> _events;
};

}  // namespace cw
