#pragma once

namespace platform {

// True when a graphical display can be reached (or a platform plugin is
// chosen explicitly); otherwise prints how to get one and returns false.
bool CheckDisplay();

// Loads the toolkit's own Japanese texts (context menus, the OK button).
void LoadToolkitTranslations();

} // namespace platform
