#pragma once
// Field values as a Paradox record stores them: numbers big-endian with the sign bit flipped, so
// that their bytes sort as the values do; all bytes zero for a blank (null) value; alpha values
// as bytes up to the first zero byte. Also the other way: the bytes a text becomes when it is
// set into a field as a search key. Portable: no Windows call.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/db/paradox/ParadoxHeader.h"

class CodePage;

using FieldBytes = std::span<const std::uint8_t>;

// A blank value: an alpha value whose first byte is zero (whatever follows it), a BCD value
// with only its number of decimals in its first byte, any other value all of whose bytes are
// zero.
bool IsBlankValue(FieldType type, FieldBytes bytes);

// The stored characters of an alpha value: the bytes before its first zero byte.
FieldBytes AlphaBytes(FieldBytes bytes);

// Values of the kinds read here; nothing for a blank value.
std::optional<std::int16_t> ShortValue(FieldBytes bytes);
std::optional<std::int32_t> LongValue(FieldBytes bytes);  // I and +
std::optional<double> NumberValue(FieldBytes bytes);      // N and $

// Whether find by key can use a field of this type (A, S, I, +, N, $).
bool IsSearchableType(FieldType type);

// A field's value as the key finds compare it, into `key`: an alpha value's characters
// (upper-cased in the code page when the index ignores case), any other value's bytes. Stored
// keys and search keys become comparable this way.
void KeyOfValue(const FieldDescriptor& field, FieldBytes bytes, const CodePage& codePage,
                bool caseInsensitive, std::string& key);

// The key a Windows-1252 text becomes when it is set into the field: an alpha text cut to the
// field's width and turned into the code page; a number read from the text; the empty text a
// blank value. Nothing when the text holds a character the code page lacks (no stored key can
// equal it). Throws EDatabaseError when a numeric field's text is no number or out of the
// field's range, or the field's type is one find by key does not serve.
std::optional<std::string> KeyOfText(const FieldDescriptor& field, std::string_view text,
                                     const std::string& fieldName, const CodePage& codePage,
                                     bool caseInsensitive);

// Whether two stored values of one field are the same value (alpha values up to their first
// zero byte, others byte for byte).
bool SameStoredValue(FieldType type, FieldBytes a, FieldBytes b);
