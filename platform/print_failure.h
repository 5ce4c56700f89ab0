#pragma once

#include "platform/text.h"

#include <filesystem>
#include <string>

namespace platform {

// Told in a warning box when the window could not be printed: no default
// printer, the print system refused the job or did not answer. The help
// quotes it.
inline constexpr char16_t kPrintFailure[] =
    u"ウィンドウを印刷できませんでした。\nプリンターが設定されているか、接続されているかを確認してください。";

// Told instead when the part of the program that prints, `module`, is missing
// or cannot be loaded: no printer is to blame, the installation is. The help
// quotes its first words.
inline std::u16string PrintModuleMissing(const std::filesystem::path &module)
{
    return u"印刷に使う部品 " + FromUtf8(module.string()) +
           u" を読み込めませんでした。\nこのプログラムのパッケージをインストールし直してください。";
}

} // namespace platform
