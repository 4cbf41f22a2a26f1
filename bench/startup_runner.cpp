// Prints startup_vs_picture_program and rss_vs_picture_program: the time from
// process start to the first painted main window, and the peak resident memory,
// of the program divided by those of a minimal Qt program showing a line of
// text and a card picture; and, for information, startup_ratio and rss_ratio
// against one showing an empty window of the same size. All run offscreen with
// SDL's silent driver, in turn (every other round in reverse order), after one
// untimed run each.
//
// usage: kravix-bench-startup <program driver> <empty window> <picture program> [runs]
// Run it in a folder that holds the sample faces and sounds (dice/, wav/).

#include "Figures.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int DefaultRuns = 10;

struct Sample {
    double startupMs;
    double peakKib;
};

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Starts `program`, reads the time of its first painting from its output and
// its peak memory from the kernel once it has ended.
Sample runOnce(const char *program) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error(std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char *argv[] = {const_cast<char *>(program), nullptr};

    const long long started = monotonicNs();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (failed) {
        close(pipeEnds[0]);
        throw std::runtime_error(std::string("cannot start ") + program + ": " +
                                 std::strerror(failed));
    }

    std::string output;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        output.append(buffer, std::size_t(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }

    const std::string key = "first_paint_ns: ";
    const std::size_t at = output.find(key);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos)
        throw std::runtime_error(std::string(program) + " did not report its first painting");
    const long long painted = std::stoll(output.substr(at + key.size()));
    return {double(painted - started) / 1e6, double(usage.ru_maxrss)};
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 4 && argc != 5) {
        std::fputs("usage: kravix-bench-startup <program driver> <empty window> "
                   "<picture program> [runs]\n",
                   stderr);
        return 2;
    }
    const int runs = argc == 5 ? std::atoi(argv[4]) : DefaultRuns;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    try {
        runOnce(argv[1]); // the first start of each fills the file cache
        runOnce(argv[2]);
        runOnce(argv[3]);
        std::vector<double> appMs, appKib, minimalMs, minimalKib, pictureMs, pictureKib;
        for (int i = 0; i < runs; ++i) {
            // Each program's start-up depends on what ran just before it (the
            // caches it left warm or cold): every other round runs in reverse.
            Sample app{}, minimal{}, picture{};
            if (i % 2 == 0) {
                app = runOnce(argv[1]);
                minimal = runOnce(argv[2]);
                picture = runOnce(argv[3]);
            } else {
                picture = runOnce(argv[3]);
                minimal = runOnce(argv[2]);
                app = runOnce(argv[1]);
            }
            appMs.push_back(app.startupMs);
            appKib.push_back(app.peakKib);
            minimalMs.push_back(minimal.startupMs);
            minimalKib.push_back(minimal.peakKib);
            pictureMs.push_back(picture.startupMs);
            pictureKib.push_back(picture.peakKib);
        }
        printFigure("startup_vs_picture_program", median(appMs) / median(pictureMs));
        printFigure("rss_vs_picture_program", median(appKib) / median(pictureKib));
        printFigure("startup_ratio", median(appMs) / median(minimalMs));
        printFigure("rss_ratio", median(appKib) / median(minimalKib));
        printNote("start-up to first painting: program " + fixed(median(appMs)) +
                  " ms, picture program " + fixed(median(pictureMs)) + " ms, empty window " +
                  fixed(median(minimalMs)) + " ms");
        printNote("peak resident memory: program " + fixed(median(appKib), 0) +
                  " KiB, picture program " + fixed(median(pictureKib), 0) + " KiB, empty window " +
                  fixed(median(minimalKib), 0) + " KiB");
    } catch (const std::exception &error) {
        std::fprintf(stderr, "kravix-bench-startup: %s\n", error.what());
        return 1;
    }
    return 0;
}
