/*
 * Hands the caller ownership of a new print job.
 */
#include "platform/qt/print_module.h"

#include "platform/qt/default_printer.h"

platform::DefaultPrinter *velkar_default_printer(const char *name)
{
    return platform::OpenDefaultPrinter(name).release();
}
