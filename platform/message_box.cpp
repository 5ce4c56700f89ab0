/*
 * Sends message boxes to one process-wide host, or to standard error while none is installed.
 */
#include "platform/message_box.h"

#include "platform/text.h"

#include <cstdio>

namespace platform {
namespace {
MessageBoxHost *g_host = nullptr;
} // namespace

void ShowMessageBox(const std::u16string &prompt, MessageBoxStyle style, const std::u16string &title)
{
    if (g_host != nullptr) {
        g_host->Show(prompt, style, title);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", ToUtf8(title).c_str(), ToUtf8(prompt).c_str());
}

MessageBoxHost *SetMessageBoxHost(MessageBoxHost *host)
{
    MessageBoxHost *previous = g_host;
    // Only the pointer is kept, so the host must stay alive until it is replaced.
    g_host = host;
    return previous;
}

} // namespace platform
