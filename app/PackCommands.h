#pragma once

#include <QString>
#include <optional>

// The command line for pack makers and scripts, run without a window:
//   kravix-dice --check-pack FILE    what the pack holds, or every reason it is refused
//   kravix-dice --install-pack FILE  into the player's own pack, made first if there is none
//   kravix-dice --save-pack FILE     the pack in the current folder, as the program plays it
// and a plain pack file, as a file manager passes one, which the window shows
// for installing.
struct PackCommand {
    std::optional<int> exitCode; // set: the command ran, the process ends with this code
    QString packToOpen;          // a pack file for the window to show
};

// Looks at the arguments without building anything when none of them is ours
// (Qt's own, such as -platform, start the window as before). A command line the
// program does not take prints a short usage on standard error and ends with
// status 2.
PackCommand runPackCommand(int argc, char *argv[]);

// Once the application has taken Qt's own options: an option left over is none
// the program takes, and the usage is printed; the exit status, 2, is returned.
std::optional<int> refuseUnknownOptions();
