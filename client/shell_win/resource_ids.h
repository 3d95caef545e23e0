// Resource identifiers of the traydesk programs, shared by traydesk.rc and the code (a plain
// macro, so that the resource compiler reads it too).
#pragma once

// The program's icon: the window's and the notification area's.
#define TRAYDESK_ICON 1

// The program's manifest: the resource number that the loader reads for a program.
#define TRAYDESK_MANIFEST 1
