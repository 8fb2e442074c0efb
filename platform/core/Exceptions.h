#pragma once
// The platform's exception classes, named after the class library's, with its texts.
// Platform operations throw them; what escapes an event or a creation handler stops at the
// exception boundary (platform/sys/ExceptionBoundary.h), which shows Message() in the
// application's error box.
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// Streams and files.
class EStreamError : public Exception {
  using Exception::Exception;
};
class EFOpenError : public EStreamError {  // "Cannot open file "%s". %s"
  using EStreamError::EStreamError;
};
class EReadError : public EStreamError {  // "Stream read error"
  using EStreamError::EStreamError;
};

// Lists of texts.
class EStringListError : public Exception {  // "List index out of bounds (%d)"
  using Exception::Exception;
};

// Pictures.
class EInvalidGraphic : public Exception {  // "Bitmap image is not valid", "Unknown picture file extension (.%s)"
  using Exception::Exception;
};

// Stored form descriptions.
class EParserError : public Exception {
  using Exception::Exception;
};
class EClassNotFound : public Exception {
  using Exception::Exception;
};

// The database engine and the data-access components: "Table does not exist.", "Index does not
// exist.", "Cannot perform this operation on a closed dataset", "Field 'X' not found" ...
class EDatabaseError : public Exception {
  using Exception::Exception;
};
