// The "Throw Log" tool window: the throws of the session, newest first, and
// under them how fair each colour's faces look. Reset counts is all it changes.

#include "ThrowLog.h"

#include "Dialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The delegate and the first width of the faces column both build on these two sizes.
constexpr int FaceSize = 24; // each face, in pixels at 100 % scale
constexpr int FaceGap = 3;   // between two faces

// Paints the faces of a log row as small pictures side by side, in throw order.
class FacesDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference, so the log must outlive the delegate. It does: the delegate belongs to
    // the tree view, inside the window the log owns.
    FacesDelegate(const ThrowLog &log, QObject *parent) : QStyledItemDelegate(parent), m_log(log) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        // The faces cell has no display text, so this leaves the space clear for the pictures.
        QStyledItemDelegate::paint(painter, option, index); // background, selection, focus
        // Decoding in device pixels keeps the picture sharp: at a ratio of 1.25 the side is 30
        // pixels, drawn into 24 logical units.
        const int side = int(std::ceil(FaceSize * painter->device()->devicePixelRatioF()));
        // Centred in height: a cell 30 high leaves 3 above and 3 below.
        QRect target(option.rect.left() + FaceGap,
                     option.rect.top() + (option.rect.height() - FaceSize) / 2, FaceSize, FaceSize);
        // The index is the model's row number, which fits only because ThrowLog changes m_rows and
        // m_model together.
        for (const LoggedFace &face : m_log.rows()[std::size_t(index.row())].faces) {
            const QImage image = face.thumbnail ? face.thumbnail->at(QSize(side, side)) : QImage();
            // A plain pen draws a rectangle one pixel past its width and height, hence the size
            // reduced by 1 for the outline.
            if (!image.isNull())
                painter->drawImage(target, image);
            else
                painter->drawRect(target.adjusted(0, 0, -1, -1)); // a die that showed nothing
            target.translate(FaceSize + FaceGap, 0);
        }
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        const int faces = int(m_log.rows()[std::size_t(index.row())].faces.size());
        const QSize text = QStyledItemDelegate::sizeHint(option, index);
        // The gap comes before the first face and after each: two faces ask for 3 + 2 * 27 = 57.
        // The height is at least 24 + 2 * 3 = 30, even for a throw without dice.
        return {std::max(text.width(), FaceGap + faces * (FaceSize + FaceGap)),
                std::max(text.height(), FaceSize + 2 * FaceGap)};
    }

private:
    const ThrowLog &m_log;
};

// Returns the widget with its own type, so a new widget can be named and stored in one expression
// and still offer its own methods.
template <class Widget>
Widget *named(Widget *widget, const char *objectName, const QString &accessibleName,
              const QString &description = {}) {
    widget->setObjectName(QLatin1String(objectName));
    widget->setAccessibleName(accessibleName);
    widget->setAccessibleDescription(description);
    return widget;
}

} // namespace

// Builds the window at the first call and later only brings it forward. Closing it merely hides
// it, since it is not set to be deleted on close, so selection and column widths last until the
// log goes.
void ThrowLog::showWindow() {
    if (m_window) {
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    // Has no parent widget; m_window owns it from the next statement on, and it in turn owns the
    // widgets created below.
    auto *window = new QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowCloseButtonHint);
    m_window.reset(named(window, "ThrowLogWindow", QStringLiteral("Throw Log")));
    window->setWindowTitle(QStringLiteral("Throw Log"));
    // Leaves this window out when Qt decides whether the last window has closed, so an open log
    // does not keep the program running.
    window->setAttribute(Qt::WA_QuitOnClose, false);

    auto *throwsLabel = new QLabel(QStringLiteral("&Throws, newest first:"), window);
    auto *rows =
        named(new QTreeView(window), "rows", QStringLiteral("Throws"),
              QStringLiteral("Every throw of this session, newest first: time, throw, faces"));
    // The view does not own the model. m_window is declared after m_model and so is destroyed
    // before it.
    rows->setModel(&m_model);
    rows->setRootIsDecorated(false);
    rows->setUniformRowHeights(true);
    rows->setAlternatingRowColors(true);
    rows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Setting a delegate does not hand over ownership, so the view is made its parent.
    rows->setItemDelegateForColumn(FacesColumn, new FacesDelegate(*this, rows));
    QHeaderView *header = rows->header();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(TimeColumn, QHeaderView::ResizeToContents);
    // Measured from a sample text so that the width follows the font.
    header->resizeSection(ThrowColumn, window->fontMetrics().horizontalAdvance(
                                           QStringLiteral("Zombie Commando Throw__")));
    // Room for six faces: 3 + 6 * 27 = 165.
    header->resizeSection(FacesColumn, FaceGap + 6 * (FaceSize + FaceGap));
    // The buddy makes the label's shortcut move the focus to the list; the fairness label works
    // the same way.
    throwsLabel->setBuddy(rows);

    auto *fairnessLabel =
        new QLabel(QStringLiteral("&Fairness, all sessions since the last reset:"), window);
    // The 11 columns must match the cells of fairnessCells, in number and order.
    auto *fairness =
        named(new QTableWidget(int(AllColours.size()), 11, window), "fairness",
              QStringLiteral("Fairness"),
              QStringLiteral("For each colour: how often each face came up, the throws, "
                             "the chi-square statistic against a fair die and its p-value"));
    fairness->setHorizontalHeaderLabels(
        {"Colour", "1", "2", "3", "4", "5", "6", "Throws", "Chi-square", "p", "Verdict"});
    fairness->verticalHeader()->hide();
    fairness->horizontalHeader()->setStretchLastSection(true);
    fairness->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fairness->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fairnessLabel->setBuddy(fairness);

    auto *saveFailure =
        named(new QLabel(window), "saveFailure", QStringLiteral("Face counts not saved"));
    saveFailure->setWordWrap(true);
    // The message names a file, and plain text keeps characters in its path from being read as
    // markup.
    saveFailure->setTextFormat(Qt::PlainText);
    saveFailure->setTextInteractionFlags(Qt::TextSelectableByMouse);
    saveFailure->hide();

    auto *copyButton = named(
        new QPushButton(QStringLiteral("&Copy"), window), "copyButton", QStringLiteral("Copy"),
        QStringLiteral("Puts the log and the fairness lines on the clipboard as text"));
    auto *resetButton =
        named(new QPushButton(QStringLiteral("&Reset counts"), window), "resetButton",
              QStringLiteral("Reset counts"),
              QStringLiteral("Sets the face counts of all colours back to zero, after asking"));
    auto *facesButton = named(new QPushButton(QStringLiteral("&Faces and Sounds…"), window),
                              "facesAndSoundsButton", QStringLiteral("Faces and Sounds"),
                              QStringLiteral("Opens the window that replaces and restores the "
                                             "faces and sounds (F8)"));
    connect(facesButton, &QPushButton::clicked, this, &ThrowLog::facesAndSoundsRequested);
    connect(copyButton, &QPushButton::clicked, window, [this] {
        // One throw a line, newest first, then the fairness lines.
        QStringList lines;
        // The Faces column is skipped because its item has no text; Result holds the same faces in
        // words.
        for (int row = 0; row < m_model.rowCount(); ++row)
            lines.append(m_model.item(row, TimeColumn)->text() + QLatin1Char('\t') +
                         m_model.item(row, ThrowColumn)->text() + QLatin1Char('\t') +
                         m_model.item(row, ResultColumn)->text());
        // An empty line parts the throws from the fairness lines.
        lines.append(QString());
        for (DieColour colour : AllColours)
            lines.append(fairnessLine(colour, m_counts.tally(colour)));
        QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    });
    connect(resetButton, &QPushButton::clicked, window, [this] {
        if (!dialogs::askQuestion(
                QStringLiteral("Set the face counts of all four colours back to zero?")))
            return;
        // The file is cleared first and the counts in memory only on success, so the two do not
        // drift apart.
        if (m_file
                .clear()) // for every copy; when it fails the counts stay, and the window says why
            m_counts = FaceCounts{};
        watchCounts();
        // Sent on failure too, because refresh also shows the reason the file could not be
        // cleared.
        emit countsChanged();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(copyButton);
    buttons->addWidget(resetButton);
    buttons->addStretch();
    buttons->addWidget(facesButton);
    auto *layout = new QVBoxLayout(window);
    // Only the list of throws stretches, so it takes the extra height when the window grows.
    for (QWidget *widget :
         std::initializer_list<QWidget *>{throwsLabel, rows, fairnessLabel, fairness, saveFailure})
        layout->addWidget(widget, widget == rows ? 1 : 0);
    layout->addLayout(buttons);

    // The table, and the line under it when a save failed.
    const auto refresh = [this, fairness, saveFailure] {
        // Rebuilds each cell from m_counts, which keeps the table free of state of its own.
        for (std::size_t i = 0; i < AllColours.size(); ++i) {
            const FaceTally &tally = m_counts.tally(AllColours[i]);
            const QStringList cells = fairnessCells(AllColours[i], tally);
            for (int column = 0; column < cells.size(); ++column) {
                // The table takes ownership in setItem and deletes the item it replaces, so
                // repeated refreshes do not pile up.
                auto *item = new QTableWidgetItem(cells[column]);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                const bool left = column == 0 || column >= 9; // the colour, p and the verdict
                item->setTextAlignment((left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
                fairness->setItem(int(i), column, item);
            }
            // Assistive tools get the colour's whole line from the verdict cell. This has to
            // follow the loop, which creates that item.
            fairness->item(int(i), 10)
                ->setData(Qt::AccessibleTextRole, fairnessLine(AllColours[i], tally));
        }
        saveFailure->setText(m_file.saveFailure());
        saveFailure->setVisible(!m_file.saveFailure().isEmpty());
        // Rows and columns are sized before the height is fixed, because the vertical header's
        // length is the sum of the row heights.
        fairness->resizeColumnsToContents();
        fairness->resizeRowsToContents();
        // Exactly the four lines: no empty band below them, no scroll bar.
        fairness->setFixedHeight(fairness->horizontalHeader()->sizeHint().height() +
                                 fairness->verticalHeader()->length() + 2 * fairness->frameWidth());
    };
    // With the window as context the connection ends when the window is destroyed, so the lambda
    // cannot run with dead widgets.
    connect(this, &ThrowLog::countsChanged, window, refresh);
    // The counts were loaded before this connection existed, so the first fill is made by hand.
    refresh();
    // The first size, before the user sizes it; at large scales at most 90 % of the screen.
    QSize size(760, 520);
    // With 800 by 600 available the limit is 720 by 540, and the window opens at 720 by 520.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    window->resize(size);
    // m_window is set by now, so this call takes the short branch at the top, shows the window and
    // returns.
    showWindow();
}
