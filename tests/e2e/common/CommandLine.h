#pragma once
// Quoting one argument for a Windows command line so that the C runtime's parser (and
// CommandLineToArgvW) gives it back unchanged: blanks, quotes and a backslash before a
// quote, above all the trailing one of a folder path.
#include <string>
#include <string_view>

std::string QuoteArgument(std::string_view argument);
