#pragma once

#include "CountsFile.h"
#include "FinishedThrow.h"
#include "JpegPicture.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QStandardItemModel>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>

inline constexpr int MaxLogRows = 1000; // the oldest rows drop off past this
enum LogColumn { TimeColumn, ThrowColumn, FacesColumn, ResultColumn };

// A face as the log shows it: the picture a die showed, shared by the rows that
// show it. at() decodes it once per painted size, or gives a null image when it
// cannot be decoded (the die drew nothing either).
struct FaceThumbnail {
    JpegPicture picture;
    QImage image;
    bool failed = false;
    QImage at(QSize deviceSize);
};

struct LoggedFace {
    int face;                                 // 1..6
    std::shared_ptr<FaceThumbnail> thumbnail; // null when the face file cannot be read
};

// One throw of the log.
struct LogRow {
    QString name;   // "Zombie Throw", "Red die (F2)"
    QString result; // "red 4, blue 2", or "Failed: <error>"
    bool failed = false;
    std::vector<LoggedFace> faces; // in throw order
};

// The throws of the session and the faces counted over all sessions. Told of
// each finished throw by the game, it adds a row, counts the faces and saves
// them to the counts file, whose counts it then shows, following the file when
// another copy saves. It draws no random number and changes nothing the game shows.
class ThrowLog : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QTime()>;

    explicit ThrowLog(CountsFile file, Clock clock = &QTime::currentTime);
    // Tries once more to save the throws that could not be saved yet.
    ~ThrowLog() override;

    void throwFinished(const FinishedThrow &finished);
    // Items of the pack played changed (CurrentPack::itemsChanged): the next
    // throw reads those faces anew, while the rows keep what they showed.
    void packItemsChanged(const QStringList &items);

    // Shows the "Throw Log" window, made at its first showing, and brings it to
    // the front.
    void showWindow();
    QWidget *window() const { return m_window.get(); }

    // Time, Throw, Faces and Result of each row, newest first.
    const QStandardItemModel &model() const { return m_model; }
    const std::deque<LogRow> &rows() const { return m_rows; }
    // The file's counts after the last save, plus the throws not saved yet.
    const FaceCounts &counts() const { return m_counts; }

signals:
    void countsChanged();
    // The window's "Faces and Sounds…" button: that window should come to the front.
    void facesAndSoundsRequested();

private:
    std::shared_ptr<FaceThumbnail> thumbnail(DieColour colour, int face);
    void watchCounts(); // the counts file's folder, once it is there

    CountsFile m_file;
    Clock m_clock;
    FaceCounts m_counts;
    QStandardItemModel m_model;
    std::deque<LogRow> m_rows; // as the model, newest first
    // By face file: a face read again with the same bytes shares the last one.
    QHash<QString, std::weak_ptr<FaceThumbnail>> m_thumbnails;
    std::unique_ptr<QWidget> m_window;
    QFileSystemWatcher m_watcher;
    QTimer m_rereadSoon; // a save changes the folder more than once: read it once after
};

// Pearson's chi-square of `tally` against a fair die (0 for no throws), and the
// probability that a fair die gives one at least as large.
double chiSquare(const FaceTally &tally);
double chiSquarePValue(double x);
QString pValueText(double p); // "p = 0.41", "p = 0.004" (never 0.010), "p < 0.001"
// "No sign of bias (p = 0.41)", "Unusual: check again after more throws (p = 0.004)"
// or "Too few throws to judge".
QString fairnessVerdict(const FaceTally &tally);
// A colour's line of the fairness table: "Yellow", the six counts, the throws,
// chi-square and p (empty for no throws), the verdict.
QStringList fairnessCells(DieColour colour, const FaceTally &tally);
// "Yellow: faces 1-6: 5, 7, 4, 6, 5, 3; 30 throws; chi-square 2.00; No sign of bias (p = 0.85)"
QString fairnessLine(DieColour colour, const FaceTally &tally);
