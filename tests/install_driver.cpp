// The program's --install-pack command, stopped after one step of the install
// as a power cut or a kill would stop it:
//   kravix_install_driver <step> --install-pack FILE
// exits with 3 at the end of <step> ("checked", "ready", "discarded", "kept",
// "swapped"), or with the command's own exit code when the step never comes.
#include "PackCommands.h"
#include "PackInstall.h"
#include "ScopedHook.h"

#include <QByteArray>
#include <cstdlib>

int main(int argc, char *argv[]) {
    if (argc < 2)
        return 2;
    const QByteArray stopAt = argv[1];
    const ScopedHook stop(PackInstall::stepHook, PackInstall::StepHook([stopAt](const char *step) {
                              if (stopAt == step)
                                  std::_Exit(3);
                          }));
    argv[1] = argv[0]; // the command sees the program's name, then its own arguments
    return runPackCommand(argc - 1, argv + 1).exitCode.value_or(2);
}
