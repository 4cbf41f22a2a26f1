// One copy of the program as far as the face counts go: it counts throws into
// a counts file with the program's own code, as the throw log does, and saves
// after each throw. The tests start several at once on one file and steer them
// over standard input, one command a line; each command is answered with one
// line on standard output.
//
//   kravix_counts_driver <counts file>      answers "ready <counts>"
//   throw <colour> <face> <n>   n throws of one face, one save each
//   burst <colour> <n> <seed>   n throws, faces 1 to 6 in turn, each after a
//                               random pause of 0 to 3 ms; a failed last save
//                               is tried again until it succeeds
//   reset                       sets the file's counts to zero
//   lock / unlock               holds the file's lock until "unlock"
//   limit <bytes> <how>         no file may grow past <bytes> (RLIMIT_FSIZE):
//                               "error" makes such writes fail, "signal" ends
//                               the process with SIGXFSZ
//
// Answers are "saved <counts>" or "failed <counts>" for the last save, where
// <counts> are the 24 counts this copy shows (yellow, red, blue, green; faces
// 1 to 6), and "locked", "unlocked", "limited" or "refused".

#include "CountsFile.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QStringList>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

std::optional<DieColour> colourNamed(const QString &name) {
    for (DieColour colour : AllColours)
        if (name.toStdString() == colourName(colour))
            return colour;
    return std::nullopt;
}

QString countsText(const FaceCounts &counts) {
    QStringList numbers;
    for (const FaceTally &tally : counts.byColour)
        for (quint64 count : tally)
            numbers.append(QString::number(count));
    return numbers.join(QLatin1Char(' '));
}

void answer(const QString &line) {
    std::cout << line.toStdString() << std::endl;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kravix_counts_driver <counts file>\n");
        return 2;
    }
    CountsFile file(QString::fromLocal8Bit(argv[1]));
    FaceCounts counts = file.load();
    bool saved = true;
    // One throw as the throw log counts it: the face, then a save whose
    // counts become the ones shown.
    const auto count = [&](DieColour colour, int face) {
        ++counts.tally(colour)[std::size_t(face - 1)];
        const std::optional<FaceCounts> result = file.save(counts);
        saved = result.has_value();
        if (result)
            counts = *result;
    };
    const auto report = [&] {
        answer((saved ? QStringLiteral("saved ") : QStringLiteral("failed ")) + countsText(counts));
    };
    std::unique_ptr<QLockFile> held;
    answer(QStringLiteral("ready ") + countsText(counts));

    std::string input;
    while (std::getline(std::cin, input)) {
        const QStringList words =
            QString::fromStdString(input).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const QString &command = words[0];
        if (command == QLatin1String("throw") && words.size() == 4 && colourNamed(words[1])) {
            const DieColour colour = *colourNamed(words[1]);
            const int face = words[2].toInt();
            const int n = words[3].toInt();
            for (int i = 0; i < n && face >= 1 && face <= FacesPerDie; ++i)
                count(colour, face);
            report();
        } else if (command == QLatin1String("burst") && words.size() == 4 &&
                   colourNamed(words[1])) {
            const DieColour colour = *colourNamed(words[1]);
            std::minstd_rand random(words[3].toUInt());
            std::uniform_int_distribution<int> pause(0, 3000);
            const int n = words[2].toInt();
            for (int i = 0; i < n; ++i) {
                QThread::usleep(pause(random));
                count(colour, 1 + i % FacesPerDie);
            }
            for (int tries = 0; !saved && tries < 20; ++tries)
                if (const std::optional<FaceCounts> result = file.save(counts)) {
                    saved = true;
                    counts = *result;
                }
            report();
        } else if (command == QLatin1String("reset")) {
            saved = file.clear();
            if (saved)
                counts = FaceCounts{};
            report();
        } else if (command == QLatin1String("lock")) {
            held = std::make_unique<QLockFile>(file.lockPath());
            answer(held->tryLock() ? QStringLiteral("locked") : QStringLiteral("refused"));
        } else if (command == QLatin1String("unlock")) {
            held.reset();
            answer(QStringLiteral("unlocked"));
#ifdef Q_OS_UNIX
        } else if (command == QLatin1String("limit") && words.size() == 3) {
            const rlimit limit{rlim_t(words[1].toULongLong()), rlim_t(words[1].toULongLong())};
            if (words[2] == QLatin1String("error"))
                std::signal(SIGXFSZ, SIG_IGN);
            answer(setrlimit(RLIMIT_FSIZE, &limit) == 0 ? QStringLiteral("limited")
                                                        : QStringLiteral("refused"));
#endif
        } else {
            answer(QStringLiteral("refused"));
        }
    }
    return 0;
}
