/*
 * Keeps the session's rows and the face counts in step with the counts file. A finished throw
 * becomes a row, raises the counts in memory and is saved, and the merged counts that come back
 * replace those in memory. A change in the file's folder leads through a short timer to a reread,
 * and countsChanged tells listeners to show the result. The functions at the end turn one colour's
 * tally into a statistic, a p-value and text.
 */
#include "ThrowLog.h"

#include "Latin1.h"
#include "PlatformError.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr quint64 MinThrowsToJudge = 30; // fewer throws of a colour judge nothing
constexpr double UnusualBelow = 0.01;    // p-values below this are called unusual
} // namespace

// Keeps one image, for the last size asked: a view that switches between two sizes decodes at each
// switch. After a failure it gives a null image for good.
QImage FaceThumbnail::at(QSize deviceSize) {
    if (failed || deviceSize.isEmpty())
        return {};
    try {
        if (image.size() != deviceSize)
            image = picture.decode(deviceSize);
    } catch (const std::exception &) { // a JPEG error, or no memory for the pixels
        failed = true;
    }
    return failed ? QImage() : image;
}

// m_counts is loaded through m_file, which works because the class declares m_file first; members
// are built in that order.
ThrowLog::ThrowLog(CountsFile file, Clock clock)
    : m_file(std::move(file)), m_clock(std::move(clock)), m_counts(m_file.load()) {
    m_model.setHorizontalHeaderLabels({"Time", "Throw", "Faces", "Result"});
    m_rereadSoon.setSingleShot(true);
    m_rereadSoon.setInterval(100); // ms after another copy changed the counts file's folder
    // Each signal restarts the 100 ms, so a burst of folder changes ends in one reread.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_rereadSoon,
            qOverload<>(&QTimer::start));
    connect(&m_rereadSoon, &QTimer::timeout, this, [this] {
        // Another copy changed the file: its counts, plus the throws not saved yet.
        const std::optional<FaceCounts> now = m_file.reread(m_counts);
        // This copy's own saves change the folder as well and arrive here; equal counts then cause
        // no signal.
        if (now && *now != m_counts) {
            m_counts = *now;
            emit countsChanged();
        }
    });
    watchCounts();
}

ThrowLog::~ThrowLog() {
    // The program is closing: one last try for the throws that could not be saved yet.
    m_file.saveAtQuit(m_counts);
}

void ThrowLog::throwFinished(const FinishedThrow &finished) {
    // Starts out with the failure text, which is replaced below when the throw carries no error.
    LogRow row{finished.name,
               QStringLiteral("Failed: ") + finished.error.value_or(QString()),
               finished.error.has_value(),
               {}};
    // Dice listed in a failed throw are shown and counted too.
    for (const LandedDie &die : finished.dice) {
        const DieColour colour = slotInfo(die.slot).colour;
        row.faces.push_back({die.face, thumbnail(colour, die.face)});
        // Needs a face from 1 to 6: a red 4 raises index 3 of the red tally.
        ++m_counts.tally(colour)[std::size_t(die.face - 1)];
    }
    if (!row.failed)
        row.result = faceWords(finished);
    QList<QStandardItem *> items;
    for (const QString &text :
         {m_clock().toString(QStringLiteral("HH:mm:ss")), row.name, QString(), row.result}) {
        items.append(new QStandardItem(text));
        items.back()->setEditable(false);
    }
    // The pictures are painted by the view; assistive tools read the words.
    items[FacesColumn]->setData(row.result, Qt::AccessibleTextRole);
    items[FacesColumn]->setToolTip(row.result);
    items[ResultColumn]->setToolTip(row.result);
    // The row goes in before the model announces it, because the delegate looks faces up in m_rows
    // by the model's row number. Dropping a row runs the other way round, model first, so that no
    // model row is without its LogRow.
    m_rows.push_front(std::move(row));
    m_model.insertRow(0, items);
    // With 1001 rows the last has index 1000, which is MaxLogRows.
    if (m_rows.size() > std::size_t(MaxLogRows)) {
        m_model.removeRow(MaxLogRows);
        m_rows.pop_back();
    }
    if (finished.dice.empty())
        return;
    // The returned counts include what other copies saved meanwhile. When the save fails, m_counts
    // keeps this throw and the next save carries it.
    if (const std::optional<FaceCounts> saved = m_file.save(m_counts))
        m_counts = *saved;
    // The folder may have been missing at the start, so the watch is tried again after each save.
    watchCounts();
    // Sent after a failed save as well, so that a listener can show the reason.
    emit countsChanged();
}

std::shared_ptr<FaceThumbnail> ThrowLog::thumbnail(DieColour colour, int face) {
    const QString source = facePath(colour, face);
    try {
        JpegPicture picture = JpegPicture::loadFile(source);
        std::shared_ptr<FaceThumbnail> latest = m_thumbnails.value(source).lock();
        // Compares the bytes, not the path, so a replaced face file gets a new thumbnail while
        // older rows keep theirs. An expired entry counts as no match.
        if (!latest || latest->picture.bytes() != picture.bytes()) {
            latest = std::make_shared<FaceThumbnail>(FaceThumbnail{std::move(picture), {}});
            m_thumbnails.insert(source, latest);
        }
        return latest;
    } catch (const PlatformError &) {
        return nullptr; // the die could not have loaded it either
    }
}

void ThrowLog::packItemsChanged(const QStringList &items) {
    // An item matches only when spelled as facePath() gives it, since that is the key. Rows own
    // their thumbnails, so removing the weak entry takes no picture from them.
    for (const QString &item : items)
        m_thumbnails.remove(item);
}

// Watches the folder and not the file, because a save replaces the file and a watch on the old one
// would end with it. Further calls do nothing once the folder is watched.
void ThrowLog::watchCounts() {
    const QString folder = QFileInfo(m_file.path()).absolutePath();
    if (m_watcher.directories().isEmpty() && QFileInfo(folder).isDir())
        m_watcher.addPath(folder);
}

double chiSquare(const FaceTally &tally) {
    const double expected = double(throwCount(tally)) / FacesPerDie;
    double sum = 0;
    for (quint64 observed : tally)
        if (expected > 0)
            sum += (double(observed) - expected) * (double(observed) - expected) / expected;
    return sum;
}

// The upper tail of the chi-square distribution with 5 degrees of freedom:
// Q(5/2, x/2) = erfc(sqrt(x/2)) + sqrt(2x/pi) e^(-x/2) (1 + x/3).
double chiSquarePValue(double x) {
    // False for a NaN as well, which would otherwise pass through the formula.
    if (!(x > 0))
        return 1;
    const double p = std::erfc(std::sqrt(x / 2)) +
                     std::sqrt(2 * x / std::numbers::pi) * std::exp(-x / 2) * (1 + x / 3);
    return std::clamp(p, 0.0, 1.0);
}

QString pValueText(double p) {
    if (p >= UnusualBelow)
        return QStringLiteral("p = ") + QString::number(p, 'f', 2);
    if (p >= 0.001) // below 0.01 three decimals, never reading 0.010
        return QStringLiteral("p = ") +
               QString::number(std::min(std::round(p * 1000), 9.0) / 1000, 'f', 3);
    return QStringLiteral("p < 0.001");
}

QString fairnessVerdict(const FaceTally &tally) {
    if (throwCount(tally) < MinThrowsToJudge)
        return QStringLiteral("Too few throws to judge");
    const double p = chiSquarePValue(chiSquare(tally));
    return (p >= UnusualBelow ? QStringLiteral("No sign of bias (")
                              : QStringLiteral("Unusual: check again after more throws (")) +
           pValueText(p) + QLatin1Char(')');
}

// Gives 11 cells in a fixed order: 0 the colour, 1 to 6 the counts, 7 the throws, 8 chi-square, 9
// p, 10 the verdict. fairnessLine and the window's table use these positions, so empty cells stay
// in place.
QStringList fairnessCells(DieColour colour, const FaceTally &tally) {
    QString title = latin1(colourName(colour));
    title[0] = title[0].toUpper();
    QStringList cells{title};
    for (quint64 count : tally)
        cells.append(QString::number(count));
    const quint64 throws = throwCount(tally);
    const double statistic = chiSquare(tally);
    return cells << QString::number(throws)
                 << (throws ? QString::number(statistic, 'f', 2) : QString())
                 << (throws ? pValueText(chiSquarePValue(statistic)) : QString())
                 << fairnessVerdict(tally);
}

// A single yellow 3 gives "Yellow: faces 1-6: 0, 0, 1, 0, 0, 0; 1 throw; chi-square 5.00; Too few
// throws to judge".
QString fairnessLine(DieColour colour, const FaceTally &tally) {
    const QStringList cells = fairnessCells(colour, tally);
    const quint64 throws = throwCount(tally);
    return cells[0] + QStringLiteral(": faces 1-6: ") + cells.mid(1, 6).join(QStringLiteral(", ")) +
           QStringLiteral("; ") + cells[7] +
           (throws == 1 ? QStringLiteral(" throw; ") : QStringLiteral(" throws; ")) +
           (throws ? QStringLiteral("chi-square ") + cells[8] + QStringLiteral("; ") : QString()) +
           cells[10];
}
