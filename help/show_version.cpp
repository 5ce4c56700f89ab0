#include "help/show_version.h"

#include "platform/message_box.h"
#include "resources/product.h"

namespace help {

std::u16string VersionText()
{
    // LF then CR, as the box has always been built; the adapter shows each
    // pair as one line break.
    constexpr char16_t kSeparator[] = u"\n\r";
    std::u16string text = resources::kProductTitle;
    text += kSeparator;
    text += resources::kNoticeLine;
    text += kSeparator;
    text += kSeparator;
    text += u"このソフトは以下のサイトからダウンロードできます。";
    text += kSeparator;
    text += resources::kDownloadAddress;
    text += kSeparator;
    text += kSeparator;
    text += u"最初にヘルプをご一読下さい。";
    return text;
}

void ShowVersion()
{
    platform::ShowMessageBox(VersionText(), platform::MessageBoxStyle::Information, u"バージョン情報");
}

} // namespace help
