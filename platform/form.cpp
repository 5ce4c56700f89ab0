/*
 * Keeps one handler per event, and one per name for clicks, and runs it when the adapter raises
 * that event; without a handler nothing happens.
 */
#include "platform/form.h"

#include <algorithm>

namespace platform {

void Form::OnClick(std::string_view name, std::function<void()> handler)
{
    const auto named = [name](const auto &entry) { return entry.name == name; };
    if (std::none_of(description_.controls.begin(), description_.controls.end(), named) &&
        std::none_of(description_.menus.begin(), description_.menus.end(), named)) {
        NoSuchControl("control", name);
    }
    onClick_[std::string(name)] = std::move(handler);
}

bool Form::RaiseLoad()
{
    if (loaded_) {
        return false;
    }
    // Set before the handler runs, so a handler that leads back here gets false instead of running
    // Load twice.
    loaded_ = true;
    if (onLoad_) {
        onLoad_();
    }
    return true;
}

void Form::RaiseClick(std::string_view name)
{
    if (const auto found = onClick_.find(name); found != onClick_.end() && found->second) {
        found->second();
    }
}

void Form::RaiseHelpRequest()
{
    if (onHelp_) {
        onHelp_();
    }
}

} // namespace platform
