#pragma once

namespace platform {

// Told in a warning box when the window could not be printed: no default
// printer, or the print system refused the job. The help quotes it.
inline constexpr char16_t kPrintFailure[] =
    u"ウィンドウを印刷できませんでした。\nプリンターが設定されているか、接続されているかを確認してください。";

} // namespace platform
