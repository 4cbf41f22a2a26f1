#include "ThrowLogWindow.h"

#include "FacesDelegate.h"
#include "Fairness.h"
#include "ThrowLog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int InitialWidth = 760; // the window at its first showing, before the user sizes it
constexpr int InitialHeight = 520;
constexpr double ScreenShare = 0.9; // the most of the screen the first size takes

// Fairness table columns: the colour, faces 1 to 6, then these.
enum FairnessColumn {
    ColourColumn = 0,
    FirstFaceColumn = 1,
    ThrowsColumn = FirstFaceColumn + FacesPerDie,
    ChiSquareColumn,
    PColumn,
    VerdictColumn,
    FairnessColumnCount
};

QTableWidgetItem *readOnlyItem(const QString &text, Qt::Alignment alignment) {
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

ThrowLogWindow::ThrowLogWindow(ThrowLog &log)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_log(log) {
    setObjectName(QStringLiteral("ThrowLogWindow"));
    setWindowTitle(QStringLiteral("Throw Log"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setAccessibleName(QStringLiteral("Throw Log"));

    auto *throwsLabel = new QLabel(QStringLiteral("&Throws, newest first:"), this);
    rows = new QTreeView(this);
    rows->setObjectName(QStringLiteral("rows"));
    rows->setAccessibleName(QStringLiteral("Throws"));
    rows->setAccessibleDescription(
        QStringLiteral("Every throw of this session, newest first: time, throw, faces"));
    rows->setModel(&log.model());
    rows->setRootIsDecorated(false);
    rows->setUniformRowHeights(true);
    rows->setAlternatingRowColors(true);
    rows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rows->setItemDelegateForColumn(ThrowLogModel::FacesColumn,
                                   new FacesDelegate(log.model(), rows));
    QHeaderView *header = rows->header();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(ThrowLogModel::TimeColumn, QHeaderView::ResizeToContents);
    header->resizeSection(
        ThrowLogModel::ThrowColumn,
        fontMetrics().horizontalAdvance(QStringLiteral("Zombie Commando Throw__")));
    header->resizeSection(ThrowLogModel::FacesColumn,
                          FacesDelegate::FaceGap +
                              6 * (FacesDelegate::FaceSize + FacesDelegate::FaceGap));
    throwsLabel->setBuddy(rows);

    auto *fairnessLabel =
        new QLabel(QStringLiteral("&Fairness, all sessions since the last reset:"), this);
    fairness = new QTableWidget(int(AllColours.size()), FairnessColumnCount, this);
    fairness->setObjectName(QStringLiteral("fairness"));
    fairness->setAccessibleName(QStringLiteral("Fairness"));
    fairness->setAccessibleDescription(
        QStringLiteral("For each colour: how often each face came up, the throws, "
                       "the chi-square statistic against a fair die and its p-value"));
    QStringList titles{QStringLiteral("Colour")};
    for (int face = 1; face <= FacesPerDie; ++face)
        titles.append(QString::number(face));
    titles << QStringLiteral("Throws") << QStringLiteral("Chi-square") << QStringLiteral("p")
           << QStringLiteral("Verdict");
    fairness->setHorizontalHeaderLabels(titles);
    fairness->verticalHeader()->hide();
    fairness->horizontalHeader()->setStretchLastSection(true);
    fairness->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fairness->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fairnessLabel->setBuddy(fairness);

    saveFailure = new QLabel(this);
    saveFailure->setObjectName(QStringLiteral("saveFailure"));
    saveFailure->setAccessibleName(QStringLiteral("Face counts not saved"));
    saveFailure->setWordWrap(true);
    saveFailure->setTextFormat(Qt::PlainText);
    saveFailure->setTextInteractionFlags(Qt::TextSelectableByMouse);
    saveFailure->hide();

    copyButton = new QPushButton(QStringLiteral("&Copy"), this);
    copyButton->setObjectName(QStringLiteral("copyButton"));
    copyButton->setAccessibleName(QStringLiteral("Copy"));
    copyButton->setAccessibleDescription(
        QStringLiteral("Puts the log and the fairness lines on the clipboard as text"));
    resetButton = new QPushButton(QStringLiteral("&Reset counts"), this);
    resetButton->setObjectName(QStringLiteral("resetButton"));
    resetButton->setAccessibleName(QStringLiteral("Reset counts"));
    resetButton->setAccessibleDescription(
        QStringLiteral("Sets the face counts of all colours back to zero, after asking"));
    connect(copyButton, &QPushButton::clicked, this, &ThrowLogWindow::copyToClipboard);
    connect(resetButton, &QPushButton::clicked, this, [this] { m_log.resetCounts(); });
    connect(&log, &ThrowLog::countsChanged, this, &ThrowLogWindow::refreshFairness);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(copyButton);
    buttons->addWidget(resetButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(throwsLabel);
    layout->addWidget(rows, 1);
    layout->addWidget(fairnessLabel);
    layout->addWidget(fairness);
    layout->addWidget(saveFailure);
    layout->addLayout(buttons);

    refreshFairness();
    // At large scales the first size is kept within the screen.
    QSize size(InitialWidth, InitialHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * ScreenShare);
    resize(size);
}

void ThrowLogWindow::showLog() {
    show();
    raise();
    activateWindow();
}

void ThrowLogWindow::refreshFairness() {
    const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight;
    for (std::size_t i = 0; i < AllColours.size(); ++i) {
        const int row = int(i);
        const DieColour colour = AllColours[i];
        const FaceTally &tally = m_log.counts().tally(colour);
        const quint64 throws = throwCount(tally);
        const double statistic = chiSquare(tally);
        fairness->setItem(row, ColourColumn, readOnlyItem(colourTitle(colour), left));
        for (int face = 0; face < FacesPerDie; ++face)
            fairness->setItem(row, FirstFaceColumn + face,
                              readOnlyItem(QString::number(tally[std::size_t(face)]), right));
        fairness->setItem(row, ThrowsColumn, readOnlyItem(QString::number(throws), right));
        fairness->setItem(
            row, ChiSquareColumn,
            readOnlyItem(throws ? QString::number(statistic, 'f', 2) : QString(), right));
        fairness->setItem(
            row, PColumn,
            readOnlyItem(throws ? pValueText(chiSquarePValue(statistic)) : QString(), left));
        auto *verdict = readOnlyItem(fairnessVerdict(tally), left);
        verdict->setData(Qt::AccessibleTextRole, fairnessLine(colour, tally));
        fairness->setItem(row, VerdictColumn, verdict);
    }
    const QString failure = m_log.countsFile().saveFailure();
    saveFailure->setText(failure);
    saveFailure->setVisible(!failure.isEmpty());
    fairness->resizeColumnsToContents();
    fairness->resizeRowsToContents();
    // Exactly the four lines: no empty band below them, no scroll bar.
    int height = fairness->horizontalHeader()->sizeHint().height() + 2 * fairness->frameWidth();
    for (int row = 0; row < fairness->rowCount(); ++row)
        height += fairness->rowHeight(row);
    fairness->setFixedHeight(height);
}

void ThrowLogWindow::copyToClipboard() {
    QGuiApplication::clipboard()->setText(m_log.copyText());
}
