/*
 * Builds the form first, because the handlers register on it during construction.
 */
#include "window/qt_frm_main.h"

#include "window/frm_main_description.h"

namespace window {

QtFrmMain::QtFrmMain() : form_(FrmMainDescription()), frm_(form_) {}

} // namespace window
