// A stand-in for the desktop's notification server, for tests and for playing the game where no
// desktop runs: owns org.freedesktop.Notifications on the session bus of its environment and
// writes every call it gets to OUT_FILE, one JSON object a line ({"call":"Notify", "summary",
// "body", "actions", "id", ...}); the first line is {"call":"ready"} once the name is owned.
// org.crosswise.Test.Invoke(u id, s action) makes it raise ActionInvoked, as a click would.
// With --refuse it answers every Notify with an error.
//
//   notification-recorder OUT_FILE [--refuse]
#include <dbus/dbus.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Serves both as the bus name to own and as the interface of the calls and signals.
constexpr const char* kName = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

// Opened in main before the first Record.
std::ofstream out;

// dump() without an indent keeps each object on a single line, and the flush lets a test that
// watches the file see a call while the recorder is still running.
void Record(const nlohmann::json& line) {
  out << line.dump() << "\n";
  out.flush();
}

// value is the address of the argument, as libdbus wants it: a pointer to the integer, or for a
// string a pointer to the char pointer. Sending only queues the signal and takes its own
// reference, so ours is dropped here; the flush in main pushes it out.
void Signal(DBusConnection* connection, const char* member, dbus_uint32_t id, int type, const void* value) {
  DBusMessage* signal = dbus_message_new_signal(kPath, kName, member);
  dbus_message_append_args(signal, DBUS_TYPE_UINT32, &id, type, value, DBUS_TYPE_INVALID);
  dbus_connection_send(connection, signal, nullptr);
  dbus_message_unref(signal);
}

// Expects iter to stand on the array and leaves it there. The text belongs to the message, so it
// is copied into strings. At the end of the array the argument type is no longer a string, which
// ends the loop; an empty array gives an empty list.
std::vector<std::string> StringArray(DBusMessageIter* iter) {
  std::vector<std::string> values;
  DBusMessageIter items;
  dbus_message_iter_recurse(iter, &items);
  while (dbus_message_iter_get_arg_type(&items) == DBUS_TYPE_STRING) {
    const char* text = nullptr;
    dbus_message_iter_get_basic(&items, &text);
    values.emplace_back(text);
    dbus_message_iter_next(&items);
  }
  return values;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: notification-recorder OUT_FILE [--refuse]\n";
    return 2;
  }
  // The flag counts only as the second argument, after the file.
  const bool refuse = argc > 2 && std::strcmp(argv[2], "--refuse") == 0;
  // Appending keeps the lines of earlier runs, so a file used again holds more than one "ready".
  out.open(argv[1], std::ios::app);
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* connection = dbus_bus_get(DBUS_BUS_SESSION, &error);
  if (!connection) {
    std::cerr << "notification-recorder: no session bus: " << (error.message ? error.message : "") << "\n";
    return 1;
  }
  // Without queueing, the request fails at once if another server owns the name, and the recorder
  // exits with 1 instead of waiting its turn.
  if (dbus_bus_request_name(connection, kName, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
      DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
    std::cerr << "notification-recorder: cannot own " << kName << "\n";
    return 1;
  }
  // Written only once the name is owned, so whoever waits for this line can start sending calls.
  Record({{"call", "ready"}});
  dbus_uint32_t nextId = 1;
  // Blocks without a timeout until there is traffic and returns false once the connection is
  // closed, which ends the program. The inner loop empties the queue before blocking again.
  while (dbus_connection_read_write(connection, -1)) {
    while (DBusMessage* message = dbus_connection_pop_message(connection)) {
      // Stays null for messages that are not method calls, such as the bus's own signals, and then
      // nothing is sent back.
      DBusMessage* reply = nullptr;
      if (dbus_message_is_method_call(message, kName, "Notify")) {
        DBusMessageIter iter;
        dbus_message_iter_init(message, &iter);
        // The arguments have to be read in the order of the call's signature. The strings point
        // into the message, so they must be recorded before it is released at the end of the loop.
        const char* app = nullptr;
        dbus_uint32_t replaces = 0;
        const char* icon = nullptr;
        const char* summary = nullptr;
        const char* body = nullptr;
        dbus_message_iter_get_basic(&iter, &app);
        dbus_message_iter_next(&iter);
        dbus_message_iter_get_basic(&iter, &replaces);
        dbus_message_iter_next(&iter);
        dbus_message_iter_get_basic(&iter, &icon);
        dbus_message_iter_next(&iter);
        dbus_message_iter_get_basic(&iter, &summary);
        dbus_message_iter_next(&iter);
        dbus_message_iter_get_basic(&iter, &body);
        dbus_message_iter_next(&iter);
        const std::vector<std::string> actions = StringArray(&iter);
        // A refused call is recorded without an id and uses none up, so the next accepted one
        // would not skip a number.
        if (refuse) {
          reply = dbus_message_new_error(message, "org.freedesktop.DBus.Error.AccessDenied", "refused by the test");
          Record({{"call", "Notify"}, {"refused", true}, {"summary", summary}});
        } else {
          // Ids run 1, 2, 3 for accepted calls, whatever "replaces" asks for. The recorded id is
          // the one the caller receives, so a test can read it from the file and pass it to
          // Invoke.
          const dbus_uint32_t id = nextId++;
          Record({{"call", "Notify"}, {"id", id}, {"app", app}, {"icon", icon}, {"summary", summary}, {"body", body},
                  {"actions", actions}});
          reply = dbus_message_new_method_return(message);
          dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        }
      } else if (dbus_message_is_method_call(message, kName, "CloseNotification")) {
        dbus_uint32_t id = 0;
        dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        Record({{"call", "CloseNotification"}, {"id", id}});
        reply = dbus_message_new_method_return(message);
        const dbus_uint32_t closedByCall = 3;
        // The signal is queued ahead of the reply, so it goes out first.
        Signal(connection, "NotificationClosed", id, DBUS_TYPE_UINT32, &closedByCall);
      } else if (dbus_message_is_method_call(message, kName, "GetCapabilities")) {
        reply = dbus_message_new_method_return(message);
        const char* caps[] = {"actions", "body"};
        // libdbus takes the address of a pointer to the array, which the array itself cannot give,
        // hence the extra variable. The count of 2 must match caps.
        const char** list = caps;
        dbus_message_append_args(reply, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING, &list, 2, DBUS_TYPE_INVALID);
      } else if (dbus_message_is_method_call(message, kName, "GetServerInformation")) {
        reply = dbus_message_new_method_return(message);
        const char* fields[] = {"notification-recorder", "crosswise", "1", "1.2"};
        dbus_message_append_args(reply, DBUS_TYPE_STRING, &fields[0], DBUS_TYPE_STRING, &fields[1], DBUS_TYPE_STRING,
                                 &fields[2], DBUS_TYPE_STRING, &fields[3], DBUS_TYPE_INVALID);
      } else if (dbus_message_is_method_call(message, "org.crosswise.Test", "Invoke")) {
        // The id is not compared with those handed out, so a click can be raised for any number.
        dbus_uint32_t id = 0;
        const char* action = nullptr;
        dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &action, DBUS_TYPE_INVALID);
        Record({{"call", "Invoke"}, {"id", id}, {"action", action ? action : ""}});
        Signal(connection, "ActionInvoked", id, DBUS_TYPE_STRING, &action);
        reply = dbus_message_new_method_return(message);
      } else if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
        // Other method calls get an error, so their callers need not wait for a timeout.
        reply = dbus_message_new_error(message, DBUS_ERROR_UNKNOWN_METHOD, "not a notification server method");
      }
      if (reply) {
        dbus_connection_send(connection, reply, nullptr);
        dbus_message_unref(reply);
      }
      // A popped message belongs to the caller and is released here once; the flush then writes
      // out the queued signal and reply before the loop can block.
      dbus_message_unref(message);
      dbus_connection_flush(connection);
    }
  }
  return 0;
}
