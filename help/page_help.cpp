// The page's help back end: the help pages, copied beside the page with the
// keyword index made from the help project's keywords, open in a tab of the
// browser of their own, the same tab again while it stays open.

#include "help/help_back_end.h"
#include "help/help_file.h"
#include "help/win_help.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/web/page_form.h"
#include "resources/product.h"

#include <string>
#include <string_view>

namespace help {
namespace {

void Warn(const std::u16string &text)
{
    platform::ShowMessageBox(text, platform::MessageBoxStyle::Warning, resources::kProductTitle);
}

} // namespace

std::uint32_t ShowHelpFile(const char *file, std::uint32_t command)
{
    // The page carries its own help and no other.
    if (std::string_view(file) != kHelpFileName) {
        Warn(u"ヘルプ ファイル「" + platform::FromUtf8(file) + u"」が見つかりません。");
        return 0;
    }
    const std::string page = command == HELP_CONTENTS ? "index.html" : "keywords.html";
    if (!platform::web::OpenInTab(std::string(VELKAR_PAGE_HELP_FOLDER) + "/" + page,
                                  std::string(resources::kProgram) + "-help")) {
        Warn(u"ヘルプを新しいタブで開けませんでした。\n"
             u"ブラウザーがこのページのポップアップを止めています。ポップアップを許可してから、もう一度開いてください"
             u"。");
        return 0;
    }
    return 1;
}

} // namespace help
