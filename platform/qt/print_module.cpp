#include "platform/qt/print_module.h"

#include "platform/qt/default_printer.h"

bool velkar_print_image(const QImage *image)
{
    return image != nullptr && platform::PrintOnDefaultPrinter(*image);
}
