#pragma once
// Where exceptions stop. No exception may cross a window procedure into Windows: every event
// raised from one (paint, click, key, timer, activation, creation) runs through GuardedCall,
// which hands what escapes it to the error box, once, and skips the rest of that event.
#include <functional>
#include <string>
#include <utility>

class TObject;

// Shows the exception being handled; called inside a catch block. The application object
// installs its error box here for as long as it exists. Without one, the exception is shown
// in a plain message box (ShowException), never dropped.
using ExceptionHandler = std::function<void(TObject* sender)>;
void SetExceptionHandler(ExceptionHandler handler);

// Hands the exception being handled (call inside a catch block) to the handler. Never throws.
void HandleException(TObject* sender) noexcept;

// Runs an event; what escapes it goes to HandleException. True when the event ran to its end.
template <class Event>
bool GuardedCall(TObject* sender, Event&& event) noexcept {
  try {
    std::forward<Event>(event)();
    return true;
  } catch (...) {
    HandleException(sender);
    return false;
  }
}

// The message of the exception being handled (call inside a catch block).
std::string CurrentExceptionMessage();
// An error box's text: the message, with a full stop added when its last character sorts
// after ".".
std::string ErrorBoxText(const std::string& message);
// The plain message box: the error box's text, the system's caption, the stop icon, OK.
void ShowException(const std::string& message);
