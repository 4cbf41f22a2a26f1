// Prints idle_wakeups_per_s: the context switches per second of all the
// program's threads while it idles, over IdleSeconds, starting SettleSeconds
// after the sound of a zombie throw has ended. The sound goes through the real
// SDL output with SDL's silent driver, which mixes and wakes like a sound card's.
//
// Run it in a folder that holds the sample faces and sounds (dice/, wav/).

#include "BenchApplication.h"
#include "BenchWindow.h"
#include "Figures.h"
#include "SdlSoundOutput.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <SDL_mixer.h>
#include <chrono>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int SettleSeconds = 2; // after the sound's end, before counting
constexpr int IdleSeconds = 10;  // counted

// Context switches, voluntary and not, of every thread of the process but `except`.
long long contextSwitches(long except) {
    long long total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (task.toLong() == except)
            continue;
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.contains("ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return total;
}

} // namespace

int main(int argc, char *argv[]) {
    BenchApplication app(argc, argv);
    SdlSoundOutput sound;
    Game game{sound};
    TForm1 form{game};
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    game.throwCard(ThrowId::ZombieThrow);
    while (Mix_QuerySpec(nullptr, nullptr, nullptr) && Mix_Playing(-1))
        QTest::qWait(10);
    QTest::qWait(SettleSeconds * 1000);

    long long counted = 0;
    std::thread counter([&counted] {
        const long self = long(syscall(SYS_gettid));
        const long long before = contextSwitches(self);
        std::this_thread::sleep_for(std::chrono::seconds(IdleSeconds));
        counted = contextSwitches(self) - before;
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    app.exec();
    counter.join();
    printFigure("idle_wakeups_per_s", double(counted) / IdleSeconds, 1);
    return 0;
}
