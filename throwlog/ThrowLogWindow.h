#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;
class QTreeView;
class ThrowLog;

// The "Throw Log" tool window: the throws of the session, newest first, and
// under them how fair each colour's faces look. It only reads the log.
class ThrowLogWindow : public QWidget {
    Q_OBJECT
public:
    explicit ThrowLogWindow(ThrowLog &log);

    // Shows the window and brings it to the front.
    void showLog();

    QTreeView *rows = nullptr;
    QTableWidget *fairness = nullptr; // one row per colour
    QLabel *saveFailure = nullptr;    // why the counts were not saved; hidden once they are
    QPushButton *copyButton = nullptr;
    QPushButton *resetButton = nullptr;

private:
    void refreshFairness(); // the table, and the line under it when a save failed
    void copyToClipboard();

    ThrowLog &m_log;
};
