#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

class QWindow;
class StretchImage;

// The dice overview window: all 24 faces, yellow, red, blue and green rows of
// faces 1 to 6, read anew from the face files each time the window is
// activated from another window of the program. Its names are historical, as
// the main window's are.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    // Shows the window without making it modal and brings it to the front.
    void showOverview();

    std::array<StretchImage *, 24> images{}; // Image1 .. Image24

    void FormCreate();
    void FormActivate();

private:
    void focusWindowChanged(QWindow *now);

    QPointer<QWindow> m_lastFocusWindow;
};
