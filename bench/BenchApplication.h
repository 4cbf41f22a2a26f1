#pragma once

#include <QApplication>

// The application every in-process figure runs in: offscreen, with SDL's silent
// driver and the allocator set as main() sets it, in a working directory that
// holds the sample faces (the run folder of the build tree); elsewhere the
// process ends with a message.
class BenchApplication : public QApplication {
public:
    BenchApplication(int &argc, char **argv);
};
