// Prints startup_vs_plain_window and rss_vs_plain_window: the time from process
// start to the first painted main window, and the peak resident memory, of the
// program divided by those of the same window built the plain Qt way
// (startup_plain_window.cpp); and, for information, the same against a minimal
// Qt program showing a line of text and a card picture (startup_vs_picture_program,
// rss_vs_picture_program) and against one showing an empty window of the same
// size (startup_ratio, rss_ratio). All run offscreen with SDL's silent driver,
// in turn (every other round in reverse order), after one untimed round; each
// figure is the median of the rounds' own ratios, printed with their
// interquartile range.
//
// usage: kravix-bench-startup <program driver> <plain window> <empty window>
//                             <picture program> [runs]
// Run it in a folder that holds the sample faces and sounds (dice/, wav/).

#include "Alternation.h"
#include "Figures.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr int DefaultRuns = 40;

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
    if (argc != 5 && argc != 6) {
        std::fputs("usage: kravix-bench-startup <program driver> <plain window> <empty window> "
                   "<picture program> [runs]\n",
                   stderr);
        return 2;
    }
    const int runs = argc == 6 ? std::atoi(argv[5]) : DefaultRuns;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    constexpr int Programs = 4; // in the order of the command line
    try {
        std::vector<std::function<Sample()>> programs;
        for (int p = 0; p < Programs; ++p)
            programs.emplace_back([program = argv[1 + p]] { return runOnce(program); });
        // One untimed round first: the first start of each fills the file cache.
        const auto samples = alternate<Sample>(runs, programs, 1);
        std::vector<double> ms[Programs], kib[Programs];
        double medianMs[Programs], medianKib[Programs];
        for (int p = 0; p < Programs; ++p) {
            for (const Sample &sample : samples[std::size_t(p)]) {
                ms[p].push_back(sample.startupMs);
                kib[p].push_back(sample.peakKib);
            }
            medianMs[p] = median(ms[p]);
            medianKib[p] = median(kib[p]);
        }
        enum { App, Plain, Empty, Picture };
        // Each figure is the median of the rounds' own ratios.
        const auto figure = [](const char *name, const std::vector<double> &program,
                               const std::vector<double> &yardstick) {
            printSpread(name, spreadOf(pairRatios(program, yardstick)));
        };
        figure("startup_vs_plain_window", ms[App], ms[Plain]);
        figure("rss_vs_plain_window", kib[App], kib[Plain]);
        figure("startup_vs_picture_program", ms[App], ms[Picture]);
        figure("rss_vs_picture_program", kib[App], kib[Picture]);
        figure("startup_ratio", ms[App], ms[Empty]);
        figure("rss_ratio", kib[App], kib[Empty]);
        printNote("start-up to first painting: program " + fixed(medianMs[App]) +
                  " ms, plain window " + fixed(medianMs[Plain]) + " ms, picture program " +
                  fixed(medianMs[Picture]) + " ms, empty window " + fixed(medianMs[Empty]) + " ms");
        printNote("peak resident memory: program " + fixed(medianKib[App], 0) +
                  " KiB, plain window " + fixed(medianKib[Plain], 0) + " KiB, picture program " +
                  fixed(medianKib[Picture], 0) + " KiB, empty window " +
                  fixed(medianKib[Empty], 0) + " KiB");
    } catch (const std::exception &error) {
        std::fprintf(stderr, "kravix-bench-startup: %s\n", error.what());
        return 1;
    }
    return 0;
}
