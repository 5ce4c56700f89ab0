#pragma once

namespace platform {

// True when a graphical display can be reached (or a platform plugin is
// chosen explicitly); otherwise prints how to get one and returns false.
bool CheckDisplay();

// While it lives, a display that cannot be opened ends the program with the
// same advice and exit code 2, instead of the toolkit's abort and core dump.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;
};

// Loads the toolkit's own Japanese texts (context menus, the OK button).
void LoadToolkitTranslations();

} // namespace platform
