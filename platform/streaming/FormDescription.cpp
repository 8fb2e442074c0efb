/*
 * Turns a form description's text into a tree of FormObject values. Lexer cuts the text into
 * tokens on demand and tracks the line number, and Parser pulls them with one token of lookahead
 * held in token_, descending recursively through objects, properties and values. Every error
 * throws EParserError through Fail with the line and what was expected and found, so the first
 * error ends the whole parse.
 */
#include "platform/streaming/FormDescription.h"

#include <cstddef>
#include <limits>
#include <utility>

#include "platform/core/Exceptions.h"

namespace {

enum class TokenKind { EndOfText, Identifier, Integer, String, Symbol };

// text views the lexer's input, so a token is only usable while the parsed text lives; integer and
// bytes are filled only for their own kinds.
struct Token {
  TokenKind kind = TokenKind::EndOfText;
  std::string_view text;  // as written
  int line = 1;
  std::int64_t integer = 0;  // Integer
  std::string bytes;         // String, decoded
};

[[noreturn]] void Fail(int line, const std::string& what) {
  throw EParserError("Line " + std::to_string(line) + ": " + what);
}

std::string Quoted(std::string_view text) { return "'" + ShownInMessage(text) + "'"; }

// A string is named only by its kind, as its decoded bytes may be long or unprintable;
// identifiers, numbers and symbols are shown as written, e.g. ','.
std::string Describe(const Token& token) {
  switch (token.kind) {
    case TokenKind::EndOfText:
      return "end of text";
    case TokenKind::String:
      return "string";
    default:
      return Quoted(token.text);
  }
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) { return IsLetter(c) || IsDigit(c) || c == '.'; }

// -1 marks a non-hex character; ToInteger's first pass uses this for hex only, its second pass for
// every digit.
int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// `keyword` in lower case; identifiers are ASCII, so folding ASCII letters is enough.
bool IsKeywordText(std::string_view text, std::string_view keyword) {
  if (text.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != keyword[i]) return false;
  }
  return true;
}

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // Once only blanks remain, returns an EndOfText token carrying the last line number, and keeps
  // returning it on later calls.
  Token Next() {
    SkipBlanks();
    Token token;
    token.line = line_;
    if (AtEnd()) return token;
    const char c = text_[pos_];
    const std::size_t start = pos_;
    if (IsLetter(c)) {
      while (!AtEnd() && IsWordChar(text_[pos_])) ++pos_;
      token.kind = TokenKind::Identifier;
    } else if (IsDigit(c) || c == '$' || ((c == '-' || c == '+') && IsDigit(Peek(1)))) {
      // A sign belongs to a number only when a digit follows, so '+' before a string stays the
      // concatenation symbol; the rest of the word is taken greedily and ToInteger rejects bad
      // characters such as 12ab.
      ++pos_;
      while (!AtEnd() && IsWordChar(text_[pos_])) ++pos_;
      token.kind = TokenKind::Integer;
      token.integer = ToInteger(text_.substr(start, pos_ - start));
    } else if (c == '\'' || c == '#') {
      token.kind = TokenKind::String;
      token.bytes = ReadString();
    } else if (c == '=' || c == ':' || c == '[' || c == ']' || c == ',' || c == '+' || c == '(' ||
               c == ')' || c == '{') {
      ++pos_;
      token.kind = TokenKind::Symbol;
    } else {
      const auto code = static_cast<unsigned char>(c);
      // Printable characters are quoted in the message; others are given by code, e.g. a byte 0xA9
      // is reported as #169.
      if (code > ' ' && code < 0x7F) Fail(line_, "Invalid character " + Quoted(text_.substr(pos_, 1)));
      Fail(line_, "Invalid character #" + std::to_string(code));
    }
    token.text = text_.substr(start, pos_ - start);
    return token;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek(std::size_t ahead) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }

  // The only place line_ grows, since no token may contain a line break; a token's line is
  // therefore the line it starts on.
  void SkipBlanks() {
    while (!AtEnd()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        return;
      }
      ++pos_;
    }
  }

  // Decimal with an optional sign, or hexadecimal after '$'; the whole of it must fit in 64 bits.
  std::int64_t ToInteger(std::string_view written) const {
    const bool hex = written[0] == '$';
    const bool negative = written[0] == '-';
    const std::size_t first = (hex || negative || written[0] == '+') ? 1 : 0;
    const std::string_view digits = written.substr(first);
    const std::uint64_t base = hex ? 16 : 10;
    // The largest magnitude allowed: 9223372036854775807, or one more for a negative number so
    // that -9223372036854775808 fits.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);

    // The first pass only classifies: 1.5 or 2e3 report floating point, 12ab or $1G an invalid
    // number, and a bare $ has no digits and is invalid.
    bool valid = !digits.empty();
    bool floatLike = !hex && !digits.empty();
    bool sawFloatMark = false;
    for (char c : digits) {
      const bool isDigit = hex ? HexDigitValue(c) >= 0 : IsDigit(c);
      const bool isFloatMark = c == '.' || c == 'e' || c == 'E';
      valid = valid && isDigit;
      floatLike = floatLike && (IsDigit(c) || isFloatMark);
      sawFloatMark = sawFloatMark || isFloatMark;
    }
    if (!valid) {
      if (floatLike && sawFloatMark) Fail(line_, "Floating-point values are not supported");
      Fail(line_, "Invalid number " + Quoted(written));
    }

    std::uint64_t magnitude = 0;
    for (char c : digits) {
      const auto digit = static_cast<std::uint64_t>(HexDigitValue(c));
      // Checked before multiplying so magnitude never passes 64 bits; hex is held to the same
      // limit, so $8000000000000000 fails when 576460752303423488 exceeds (9223372036854775807 -
      // 0) / 16 instead of wrapping negative.
      if (magnitude > (limit - digit) / base) Fail(line_, "Integer " + Quoted(written) + " out of range");
      magnitude = magnitude * base + digit;
    }
    if (!negative) return static_cast<std::int64_t>(magnitude);
    // The negative limit has no positive int64 to negate, so it maps straight to the minimum.
    if (magnitude == limit) return std::numeric_limits<std::int64_t>::min();
    return -static_cast<std::int64_t>(magnitude);
  }

  // Quoted parts ('' stands for a quote) and #nnn character codes, written without separators.
  std::string ReadString() {
    std::string bytes;
    while (!AtEnd() && (text_[pos_] == '\'' || text_[pos_] == '#')) {
      if (text_[pos_] == '\'') {
        ++pos_;
        for (;;) {
          if (AtEnd() || text_[pos_] == '\n' || text_[pos_] == '\r') Fail(line_, "Unterminated string");
          if (text_[pos_] == '\'') {
            // A doubled quote skips the first and appends the second; a lone quote ends the part
            // and is stepped over after the loop.
            if (Peek(1) != '\'') break;
            ++pos_;
          }
          bytes += text_[pos_++];
        }
        ++pos_;
      } else {
        const std::size_t start = pos_++;
        if (AtEnd() || !IsDigit(text_[pos_])) Fail(line_, "Character code expected after '#'");
        int code = 0;
        while (!AtEnd() && IsDigit(text_[pos_])) {
          code = code * 10 + (text_[pos_++] - '0');
          if (code > 255) code = 256;  // stays out of range, never overflows
        }
        // #999 runs 9, 99, then 256 by the clamp, and the message quotes #999 whole.
        if (code > 255) {
          Fail(line_, "Character code " + Quoted(text_.substr(start, pos_ - start)) + " out of range");
        }
        // Codes 128 to 255 become single raw bytes; no character-set conversion is done.
        bytes += static_cast<char>(static_cast<unsigned char>(code));
      }
    }
    return bytes;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

class Parser {
 public:
  // Loads the first token, so token_ always holds the current token not yet consumed.
  explicit Parser(std::string_view text) : lexer_(text) { Advance(); }

  FormObject ParseRoot() {
    FormObject root = ParseObject(1);
    // Any text after the root's end, even a second object, is rejected.
    if (token_.kind != TokenKind::EndOfText) Expected("End of text");
    return root;
  }

 private:
  void Advance() { token_ = lexer_.Next(); }

  [[noreturn]] void Expected(const std::string& what) const {
    Fail(token_.line, what + " expected but " + Describe(token_) + " found");
  }

  bool IsKeyword(std::string_view keyword) const {
    return token_.kind == TokenKind::Identifier && IsKeywordText(token_.text, keyword);
  }
  bool IsSymbol(char symbol) const {
    // Symbols are always one character, so the first is the whole token.
    return token_.kind == TokenKind::Symbol && token_.text[0] == symbol;
  }

  std::string TakeIdentifier() {
    if (token_.kind != TokenKind::Identifier) Expected("Identifier");
    std::string name(token_.text);
    Advance();
    return name;
  }

  void TakeSymbol(char symbol) {
    if (!IsSymbol(symbol)) Expected(std::string("'") + symbol + "'");
    Advance();
  }

  // An object's header and a property up to the start of its value are each written on one
  // line; without this rule a missing class name or value would take the next line's "end".
  void ExpectOnLine(int line, const std::string& what) const {
    if (token_.kind != TokenKind::EndOfText && token_.line != line) {
      Fail(line, what + " expected but end of line found");
    }
  }

  FormObject ParseObject(int depth) {
    // Tested before the keyword check so that inherited gets its own message.
    if (IsKeyword("inherited")) Fail(token_.line, "'inherited' is not supported");
    if (!IsKeyword("object")) Expected("'object'");
    // The root is depth 1, so the 65th nested object fails.
    if (depth > kMaxFormObjectDepth) {
      Fail(token_.line, "Objects nested deeper than " + std::to_string(kMaxFormObjectDepth) + " levels");
    }
    FormObject object;
    object.line = token_.line;
    Advance();
    ExpectOnLine(object.line, "Identifier");
    object.name = TakeIdentifier();
    ExpectOnLine(object.line, "':'");
    TakeSymbol(':');
    ExpectOnLine(object.line, "Identifier");
    object.className = TakeIdentifier();

    // Properties come before children, as the designer writes them: kept in two lists, a
    // property written after a child could not keep its place in the order.
    while (!IsKeyword("end")) {
      // inherited is sent into the recursive call so that it gets that call's message.
      if (IsKeyword("object") || IsKeyword("inherited")) {
        object.children.push_back(ParseObject(depth + 1));
      } else if (token_.kind == TokenKind::Identifier && object.children.empty()) {
        object.properties.push_back(ParseProperty());
      } else {
        // End of text inside an unclosed object also lands here, so the loop cannot run past the
        // input.
        Expected(object.children.empty() ? "Property name, 'object' or 'end'" : "'object' or 'end'");
      }
    }
    Advance();
    return object;
  }

  FormProperty ParseProperty() {
    FormProperty property;
    property.line = token_.line;
    property.name = TakeIdentifier();
    ExpectOnLine(property.line, "'='");
    TakeSymbol('=');
    ExpectOnLine(property.line, "Value");
    property.value = ParseValue();
    return property;
  }

  // A list's items are values of their own, written one after the other; a list holds no list.
  FormValue ParseValue(bool inList = false) {
    FormValue value;
    switch (token_.kind) {
      case TokenKind::Integer:
        value.kind = FormValue::Kind::Integer;
        value.integer = token_.integer;
        Advance();
        return value;
      case TokenKind::Identifier:
        value.kind = FormValue::Kind::Identifier;
        value.text = std::string(token_.text);
        Advance();
        return value;
      case TokenKind::String:
        value.kind = FormValue::Kind::String;
        // Moving the bytes out is fine because Advance replaces token_ right after.
        value.text = std::move(token_.bytes);
        Advance();
        // 'ab' + 'cd' gives abcd; only strings may follow '+', and the chain may span lines since
        // only the value's start must be on the property's line.
        while (IsSymbol('+')) {
          Advance();
          if (token_.kind != TokenKind::String) Expected("String");
          value.text += token_.bytes;
          Advance();
        }
        return value;
      default:
        break;
    }
    // A set may appear inside a list; only a nested list is refused.
    if (IsSymbol('[')) return ParseSet();
    if (IsSymbol('(')) {
      if (inList) Fail(token_.line, "Lists within lists are not supported");
      return ParseList();
    }
    if (IsSymbol('{')) Fail(token_.line, "Binary values are not supported");
    Expected("Value");
  }

  FormValue ParseList() {
    FormValue value;
    value.kind = FormValue::Kind::List;
    // Items need no separators: ('a' 'b') gives two strings and () an empty list; a comma inside
    // is reported as an unexpected value.
    Advance();
    while (!IsSymbol(')')) {
      // Names the missing ')' rather than letting ParseValue report a missing value.
      if (token_.kind == TokenKind::EndOfText) Expected("')'");
      value.list.push_back(ParseValue(true));
    }
    Advance();
    return value;
  }

  FormValue ParseSet() {
    FormValue value;
    value.kind = FormValue::Kind::Set;
    Advance();
    // [] is an empty set; otherwise comma-separated identifiers, so [fsBold, fsItalic] gives two
    // names and [fsBold,] fails on ']'.
    if (IsSymbol(']')) {
      Advance();
      return value;
    }
    for (;;) {
      value.set.push_back(TakeIdentifier());
      if (IsSymbol(']')) break;
      if (!IsSymbol(',')) Expected("',' or ']'");
      Advance();
    }
    Advance();
    return value;
  }

  Lexer lexer_;
  Token token_;
};

}  // namespace

// Each call parses with its own Lexer and Parser, so no state carries over between calls.
FormObject ParseFormDescription(std::string_view text) { return Parser(text).ParseRoot(); }

std::string ShownInMessage(std::string_view text) {
  constexpr std::size_t kShown = 32;
  if (text.size() > kShown) return std::string(text.substr(0, kShown)) + "...";
  return std::string(text);
}
