#include "platform/sys/ExceptionBoundary.h"

#include <windows.h>

#include <exception>

namespace {
ExceptionHandler& Handler() {
  static ExceptionHandler handler;
  return handler;
}
}  // namespace

void SetExceptionHandler(ExceptionHandler handler) { Handler() = std::move(handler); }

void HandleException(TObject* sender) noexcept {
  try {
    if (Handler()) {
      Handler()(sender);
    } else {
      ShowException(CurrentExceptionMessage());
    }
  } catch (...) {
    // Showing it failed in turn (no memory for the text, say): nothing is left that could
    // tell the user, and no exception may go on into Windows.
  }
}

std::string CurrentExceptionMessage() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown error";
  }
}

std::string ErrorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

void ShowException(const std::string& message) {
  MessageBoxA(nullptr, ErrorBoxText(message).c_str(), nullptr, MB_OK | MB_ICONSTOP);
}
