#pragma once

#include "CountsFile.h"
#include "FaceCounts.h"
#include "FaceThumbnails.h"
#include "FinishedThrow.h"
#include "ThrowLogModel.h"

#include <QObject>
#include <QTime>
#include <functional>
#include <memory>

class ThrowLogWindow;

// The throws of the session and the faces counted over all sessions. Told of
// each finished throw by the game, it adds a row, counts the faces and saves
// the counts. It draws no random number and changes nothing the game shows.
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
    const FaceCounts &counts() const { return m_counts; }
    const CountsFile &countsFile() const { return m_file; }

    // After asking, sets every count to zero and saves them. True when cleared.
    bool resetCounts();

    // The log, one throw a line, newest first, then the fairness lines.
    QString copyText() const;

signals:
    void countsChanged();

private:
    CountsFile m_file;
    Clock m_clock;
    FaceCounts m_counts;
    FaceThumbnails m_thumbnails;
    ThrowLogModel m_model;
    std::unique_ptr<ThrowLogWindow> m_window;
};

// "Yellow: faces 1-6: 5, 7, 4, 6, 5, 3; 30 throws; chi-square 1.60; No sign of bias (p = 0.90)"
QString fairnessLine(DieColour colour, const FaceTally &tally);

// "Yellow": a colour's name as the fairness lines write it.
QString colourTitle(DieColour colour);
