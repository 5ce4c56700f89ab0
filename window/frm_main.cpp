/*
 * Connects the form's events to handlers that pass each command on to the simulation, clear, print
 * and help code. The constructor registers them all, so nothing runs until the form raises an
 * event. A button and its menu entry have separate handlers that end in the same call, so a change
 * to one command belongs in both. The registered callbacks hold this object's address, so it must
 * stay where it was built while the form can raise events.
 */
#include "window/frm_main.h"

#include "help/app_help.h"
#include "help/help_commands.h"
#include "help/help_file.h"
#include "help/show_version.h"
#include "simulation/do_simulation.h"
#include "window/do_clear.h"

namespace window {
namespace {

// Load puts the window this far from the screen's top and left edges.
constexpr int kLoadPositionTwips = 300;

} // namespace

FrmMain::FrmMain(platform::Form &form) : form_(form)
{
    form_.OnLoad([this] { Form_Load(); });
    form_.OnClick("cmdSimulation", [this] { cmdSimulation_Click(); });
    form_.OnClick("mnuFileSimulation", [this] { mnuFileSimulation_Click(); });
    form_.OnClick("cmdClear", [this] { cmdClear_Click(); });
    form_.OnClick("mnuFileClear", [this] { mnuFileClear_Click(); });
    form_.OnClick("mnuFilePrint", [this] { mnuFilePrint_Click(); });
    form_.OnClick("cmdExit", [this] { cmdExit_Click(); });
    form_.OnClick("mnuFileExit", [this] { mnuFileExit_Click(); });
    form_.OnClick("mnuHelpContents", [this] { mnuHelpContents_Click(); });
    form_.OnClick("mnuHelpSearch", [this] { mnuHelpSearch_Click(); });
    form_.OnClick("mnuHelpAbout", [this] { mnuHelpAbout_Click(); });
    // F1 is the toolkit's own help request, not a handler of ours.
    form_.OnHelpRequest([] { help::RequestAppHelp(); });
}

void FrmMain::Form_Load()
{
    // The version box comes up before the window is placed.
    help::ShowVersion();
    form_.SetTop(kLoadPositionTwips);
    form_.SetLeft(kLoadPositionTwips);
    help::SetAppHelpFile(help::kHelpFileName);
}

void FrmMain::cmdSimulation_Click()
{
    simulation::DoSimulation(form_);
}
void FrmMain::mnuFileSimulation_Click()
{
    simulation::DoSimulation(form_);
}
void FrmMain::cmdClear_Click()
{
    DoClear(form_);
}
void FrmMain::mnuFileClear_Click()
{
    DoClear(form_);
}
void FrmMain::mnuFilePrint_Click()
{
    // The job goes on after the handler; the command waits for it.
    form_.SetEnabled("mnuFilePrint", false);
    // The callback is what enables the entry again; until it runs, the menu cannot start a second
    // job. It uses this object, which must still exist when the job ends.
    form_.Print([this] { form_.SetEnabled("mnuFilePrint", true); });
}
void FrmMain::cmdExit_Click()
{
    form_.Close();
}
void FrmMain::mnuFileExit_Click()
{
    form_.Close();
}
void FrmMain::mnuHelpContents_Click()
{
    help::HelpContents();
}
void FrmMain::mnuHelpSearch_Click()
{
    help::HelpSearch();
}
void FrmMain::mnuHelpAbout_Click()
{
    help::ShowVersion();
}

} // namespace window
