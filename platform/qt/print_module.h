#pragma once

// velkar-print.so: Qt's printing and the print system's library, loaded on
// the first print (form_printer.cpp) so that start-up does without them.

#include <QImage>

// Prints the image as PrintOnDefaultPrinter does.
extern "C" __attribute__((visibility("default"))) bool velkar_print_image(const QImage *image);

namespace platform {
inline constexpr char kPrintModule[] = "velkar-print.so";
inline constexpr char kPrintEntry[] = "velkar_print_image";
using PrintEntry = decltype(&velkar_print_image);
} // namespace platform
