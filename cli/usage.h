#pragma once

#include <string>

namespace cli {

// The usage: Japanese, with an English line at the end, made from the
// commands and options of cli/options.h.
std::string UsageText();

// What follows the message of a wrong use: the synopsis, and where the whole
// usage is.
std::string WrongUseText();

// The product title, the version and the maker's notice, one per line.
std::string VersionText();

// The program's name and ": ", before each of its own messages.
std::string MessagePrefix();

// The five figures' names, in order, between blanks.
std::string FigureList();

} // namespace cli
