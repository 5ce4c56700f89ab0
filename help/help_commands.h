#pragma once

namespace help {

// 目次(&C): the help file at its contents topic (HELP_CONTENTS).
void HelpContents();

// キーワードで検索(&S)...: the help file's keyword search with no keyword
// given (HELP_PARTIALKEY, data 0).
void HelpSearch();

} // namespace help
