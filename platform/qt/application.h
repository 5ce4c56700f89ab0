#pragma once

// The messages on standard error start with the application's name
// (QCoreApplication::setApplicationName): name it before anything here.
namespace platform {

// True when a graphical display can be reached (or a platform plugin is
// chosen explicitly); otherwise prints how to get one and returns false.
bool CheckDisplay();

// Where the user chose no platform (neither QT_QPA_PLATFORM nor -platform)
// and an X server is named in DISPLAY, makes Qt use it, and a Wayland
// display only when the X server cannot be reached. On a Wayland desktop
// that is XWayland: there the window manager restores and raises the help
// viewer on request, keeps warnings modal and offers no maximise for a
// fixed-size window, none of which Qt's own Wayland windows get from every
// compositor. Call before the application object is made.
void PreferXServer(bool platformOnCommandLine);

// While it lives, a display that cannot be opened ends the program with
// advice for the likely cause and exit code 2, instead of the toolkit's
// abort and core dump.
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
