#pragma once

#include "CountsFile.h"
#include "FaceCounts.h"
#include "FaceThumbnails.h"
#include "FinishedThrow.h"
#include "ThrowLogModel.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTime>
#include <QTimer>
#include <functional>
#include <memory>

class ThrowLogWindow;

// The throws of the session and the faces counted over all sessions. Told of
// each finished throw by the game, it adds a row, counts the faces and saves
// the counts: its new throws are added to the file, which other copies of the
// program may be counting into too, and the counts it shows become the file's.
// When another copy saves, the counts shown follow the file too. It draws no
// random number and changes nothing the game shows.
class ThrowLog : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QTime()>;

    // Reads the counts from `file`.
    explicit ThrowLog(CountsFile file, Clock clock = &QTime::currentTime);
    ~ThrowLog() override;

    void throwFinished(const FinishedThrow &finished);

    // Shows the "Throw Log" window, made at its first showing, and brings it to
    // the front.
    void showWindow();
    ThrowLogWindow *window() const { return m_window.get(); }

    ThrowLogModel &model() { return m_model; }
    // The file's counts after the last save, plus the throws not saved yet.
    const FaceCounts &counts() const { return m_counts; }
    const CountsFile &countsFile() const { return m_file; }

    // After asking, sets every count in the file to zero, for every copy of the
    // program. True when cleared; when the file could not be cleared the counts
    // stay and the window says why.
    bool resetCounts();

    // The log, one throw a line, newest first, then the fairness lines.
    QString copyText() const;

signals:
    void countsChanged();

private:
    void saveCounts();
    // Watches the counts file's folder, once it is there.
    void watchCounts();
    // Shows the file's counts, another copy having changed them, plus the throws
    // not saved yet.
    void rereadCounts();

    CountsFile m_file;
    Clock m_clock;
    FaceCounts m_counts;
    FaceThumbnails m_thumbnails;
    ThrowLogModel m_model;
    std::unique_ptr<ThrowLogWindow> m_window;
    QFileSystemWatcher m_watcher;
    QTimer m_rereadSoon; // a save changes the folder more than once: read it once after
};

// "Yellow: faces 1-6: 5, 7, 4, 6, 5, 3; 30 throws; chi-square 1.60; No sign of bias (p = 0.90)"
QString fairnessLine(DieColour colour, const FaceTally &tally);

// "Yellow": a colour's name as the fairness lines write it.
QString colourTitle(DieColour colour);
