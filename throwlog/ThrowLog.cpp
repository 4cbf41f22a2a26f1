#include "ThrowLog.h"

#include "Dialogs.h"
#include "FacePath.h"
#include "Fairness.h"
#include "ThrowLogWindow.h"

#include <QFileInfo>
#include <QStringList>
#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr auto RereadDelay = 100ms; // after another copy changed the counts file's folder

// The face a die shows, from the face file it loaded last; 0 for none.
int faceOfSource(DieColour colour, const QString &source) {
    for (int face = 1; face <= FacesPerDie; ++face)
        if (facePath(colour, face) == source)
            return face;
    return 0;
}

} // namespace

QString singleDieThrowName(int slot) {
    static const char *const names[SlotCount] = {"Yellow die (F1)",  "Red die (F2)",
                                                 "Blue die 1 (F3)",  "Blue die 2 (F4)",
                                                 "Green die 1 (F5)", "Green die 2 (F6)"};
    return isSlot(slot) ? QString::fromLatin1(names[slot - 1]) : QString();
}

QString colourTitle(DieColour colour) {
    const std::string_view name = colourName(colour);
    QString title = QString::fromLatin1(name.data(), qsizetype(name.size()));
    title[0] = title[0].toUpper();
    return title;
}

QString fairnessLine(DieColour colour, const FaceTally &tally) {
    QStringList counts;
    for (quint64 count : tally)
        counts.append(QString::number(count));
    const quint64 throws = throwCount(tally);
    QString line = colourTitle(colour) + QStringLiteral(": faces 1-6: ") +
                   counts.join(QStringLiteral(", ")) + QStringLiteral("; ") +
                   QString::number(throws) +
                   (throws == 1 ? QStringLiteral(" throw; ") : QStringLiteral(" throws; "));
    if (throws > 0)
        line += QStringLiteral("chi-square ") + QString::number(chiSquare(tally), 'f', 2) +
                QStringLiteral("; ");
    return line + fairnessVerdict(tally);
}

ThrowLog::ThrowLog(CountsFile file, Clock clock)
    : m_file(std::move(file)), m_clock(std::move(clock)), m_counts(m_file.load()) {
    m_rereadSoon.setSingleShot(true);
    m_rereadSoon.setInterval(RereadDelay);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_rereadSoon,
            qOverload<>(&QTimer::start));
    connect(&m_rereadSoon, &QTimer::timeout, this, &ThrowLog::rereadCounts);
    watchCounts();
}

ThrowLog::~ThrowLog() = default;

void ThrowLog::throwFinished(const FinishedThrow &finished) {
    LogRow row;
    row.time = m_clock();
    row.name = finished.name;
    if (finished.error) {
        row.failed = true;
        row.result = QStringLiteral("Failed: ") + *finished.error;
        m_model.addRow(std::move(row));
        return;
    }
    bool counted = false;
    for (const LandedDie &die : finished.dice) {
        if (!isSlot(die.slot))
            continue;
        const DieColour colour = slotInfo(die.slot).colour;
        LoggedFace face{colour, faceOfSource(colour, die.source), nullptr};
        if (die.picture)
            face.thumbnail = m_thumbnails.forPicture(die.source, *die.picture);
        if (face.face > 0) {
            ++m_counts.tally(colour)[std::size_t(face.face - 1)];
            counted = true;
        }
        row.faces.push_back(std::move(face));
    }
    row.result = resultInWords(row.faces);
    m_model.addRow(std::move(row));
    if (counted)
        saveCounts();
}

void ThrowLog::saveCounts() {
    if (const std::optional<FaceCounts> saved = m_file.save(m_counts))
        m_counts = *saved;
    watchCounts();
    emit countsChanged();
}

void ThrowLog::watchCounts() {
    const QString folder = QFileInfo(m_file.path()).absolutePath();
    if (m_watcher.directories().isEmpty() && QFileInfo(folder).isDir())
        m_watcher.addPath(folder);
}

void ThrowLog::rereadCounts() {
    const std::optional<FaceCounts> now = m_file.reread(m_counts);
    if (now && *now != m_counts) {
        m_counts = *now;
        emit countsChanged();
    }
}

void ThrowLog::showWindow() {
    if (!m_window)
        m_window = std::make_unique<ThrowLogWindow>(*this);
    m_window->showLog();
}

bool ThrowLog::resetCounts() {
    if (!dialogs::askQuestion(
            QStringLiteral("Set the face counts of all four colours back to zero?")))
        return false;
    const bool cleared = m_file.clear();
    if (cleared)
        m_counts = FaceCounts{};
    watchCounts();
    emit countsChanged();
    return cleared;
}

QString ThrowLog::copyText() const {
    QStringList lines;
    for (int row = 0; row < m_model.rowCount(); ++row)
        lines.append(m_model.rowText(row));
    lines.append(QString());
    for (DieColour colour : AllColours)
        lines.append(fairnessLine(colour, m_counts.tally(colour)));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
