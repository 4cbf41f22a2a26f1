#pragma once

#include <QWidget>

// Tells screen readers the result of each throw in words ("Zombie Throw: red 4,
// blue 2"), without a word of it on the screen.
//
// Where Qt has announcements (6.8 on), it sends one. Before that, it is what
// screen readers have long spoken by themselves: a notification that appears.
// An empty widget with that role is shown anew with each result as its name;
// it draws nothing, takes no click and no focus.
class ThrowAnnouncer : public QWidget {
    Q_OBJECT
public:
    explicit ThrowAnnouncer(QWidget *window);

    void announce(const QString &text);

signals:
    // After each announcement, with its text.
    void announced(const QString &text);
};
