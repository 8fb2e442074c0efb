#include "platform/sys/SysErrorMessage.h"

#include "platform/sys/Handles.h"

std::string SysErrorMessage(DWORD code) {
  char* text = nullptr;
  const DWORD n = FormatMessageA(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  const UniqueLocalMemory owner(text);
  std::string message(text != nullptr ? text : "", text != nullptr ? n : 0);
  while (!message.empty() &&
         (static_cast<unsigned char>(message.back()) <= ' ' || message.back() == '.'))
    message.pop_back();
  return message;
}
