#pragma once

#include <QAbstractButton>

// A flat, transparent button over a card: nothing drawn at rest, a thin raised
// frame while the mouse is over it, a thin sunken frame while it is held down.
// The click fires on release over the button. It never takes the focus.
class CardButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CardButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
};
