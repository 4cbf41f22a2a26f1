// Prints the figures for a player whose 24 faces are phone photos:
//   throw_ratio_six_photo     the BFG throw with its real frame waits, divided by
//                             its 2.88 s of waits; the median of the throws'
//                             ratios after the first, each throw timed in a
//                             pair with its bare waits (ThrowTiming.h), with
//                             their interquartile range; the first throw after
//                             start-up, which decodes every face, in the notes;
//   overview_reload_ms_photo  one activation of the overview (24 files read
//                             anew) and its painting, every face seen before.
// A note gives what each frame of that throw does before it paints: six of the
// face files read whole and their bytes hashed (the pictures then come from
// the decode cache). With photos of a few MB that is most of the figure's
// excess over 1, and it follows the memory bandwidth the machine gives.
// Sound FX is off: the figures time the dice, not a sound the throw waits for.
//
// Usage: kravix-bench-photo <folder holding dice/ with 24 distinct photos>

#include "BenchApplication.h"
#include "BenchWindow.h"
#include "DecodeCache.h"
#include "Figures.h"
#include "ThrowTiming.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <cmath>
#include <cstdio>

namespace {

constexpr int SixRuns = 21;           // BFG throws timed after the first, about 3 s each
constexpr int OverviewRuns = 15;      // overview activations timed
constexpr int BfgFrames = 72;         // six dice, twelve frames each
constexpr double BfgWaitsMs = 2880.0; // 40 ms a frame
constexpr int FrameReadRuns = 72;     // a BFG throw's frames, read as the throw reads them

double elapsedMs(const QElapsedTimer &clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

double timeBfgThrow(Game &game) {
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    game.throwCard(ThrowId::BFGThrow);
    return elapsedMs(clock);
}

// Reads six face files whole and hashes them, as a frame of the BFG throw does,
// going round the folder's faces from `next`.
double sixFaceReadsMs(const QStringList &files, int &next) {
    QElapsedTimer clock;
    clock.start();
    std::uint64_t mix = 0;
    for (int die = 0; die < 6; ++die) {
        QFile file(files[next++ % files.size()]);
        if (!file.open(QIODevice::ReadOnly))
            return NAN;
        mix ^= digestOf(file.readAll()).low;
    }
    return mix == 1 ? NAN : elapsedMs(clock); // the hashes are used, so they are made
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fputs("usage: kravix-bench-photo <folder holding dice/ with the photo faces>\n",
                   stderr);
        return 2;
    }
    BenchApplication app(argc, argv);
    BenchWindow window;
    window.soundOff();

    const double first = timeBfgThrow(window.game);
    printThrowRatio("throw_ratio_six_photo", SixRuns, BfgFrames,
                    [&window] { window.game.throwCard(ThrowId::BFGThrow); });

    // The overview as a player opens it, once untimed so that every face has
    // been seen at its size, then activated again and again.
    TForm2 &overview = window.overview;
    overview.showOverview();
    if (!QTest::qWaitForWindowExposed(&overview)) {
        std::fputs("the overview was never exposed\n", stderr);
        return 2;
    }
    overview.FormActivate();
    overview.repaint();
    std::vector<double> reloads;
    for (int i = 0; i < OverviewRuns; ++i) {
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        overview.FormActivate();
        overview.repaint();
        reloads.push_back(elapsedMs(clock));
    }

    printFigure("overview_reload_ms_photo", median(reloads), 1);

    QStringList faces;
    for (const QString &face : QDir(QStringLiteral("dice")).entryList({QStringLiteral("*.jpg")}))
        faces << QStringLiteral("dice/") + face;
    std::vector<double> frameReads;
    for (int frame = 0, next = 0; frame < FrameReadRuns && !faces.isEmpty(); ++frame)
        frameReads.push_back(sixFaceReadsMs(faces, next));
    if (!frameReads.empty()) {
        const Spread reads = spreadOf(frameReads);
        printNote("each frame of it reads six photo files whole and hashes them: median " +
                  fixed(reads.median, 2) + " ms (interquartile range " + fixed(reads.iqr(), 2) +
                  " ms), " + fixed(100 * reads.median * BfgFrames / BfgWaitsMs, 1) +
                  " % of the throw's frame waits");
    }
    printNote("BFG throw over photo faces: the first after start-up " + fixed(first) +
              " ms (ratio " + fixed(first / BfgWaitsMs, 3) + "), against " + fixed(BfgWaitsMs) +
              " ms of frame waits");
    return 0;
}
