#include "ThrowLog.h"

#include "Dialogs.h"
#include "Fairness.h"
#include "ThrowLogWindow.h"

#include <QFileInfo>
#include <QStringList>
#include <chrono>

namespace {
using namespace std::chrono_literals;
constexpr auto RereadDelay = 100ms; // after another copy changed the counts file's folder
} // namespace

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
    for (const LandedDie &die : finished.dice) {
        const DieColour colour = slotInfo(die.slot).colour;
        row.faces.push_back({colour, die.face, m_thumbnails.forFace(colour, die.face)});
        ++m_counts.tally(colour)[std::size_t(die.face - 1)];
    }
    row.result = resultInWords(row.faces);
    m_model.addRow(std::move(row));
    if (!finished.dice.empty())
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
