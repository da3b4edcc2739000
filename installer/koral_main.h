// The program entry: the privileged relaunch and the window's event loop.
#pragma once

#include "front_end.h"

// The fixed text that only the installer passes to its privileged copy.
extern const char kRelaunchMarker[];

extern int g_groupid;
extern int g_userid;

// Runs the window until it quits: events from the front-end, the half-second
// step timer on the front-end's clock. Returns the program's exit code.
int RunInstallerWindow(FrontEnd& fe);

// main() of the installer.
int InstallerMain(int argc, char** argv);
