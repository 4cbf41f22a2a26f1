#pragma once

#include "AnnounceEnabledChange.h"
#include "JpegPicture.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QPainter>

// The two card pictures built into the program, as resource paths.
inline constexpr char MonsterCards[] = ":/cards/monsters.jpg";
inline constexpr char WeaponCards[] = ":/cards/weapons.jpg";

// A card picture, decoded from the resource's own bytes.
JpegPicture cardPicture(const char *resource);

// A palette whose disabled colours are its active ones: a control drawn with
// it looks the same whether enabled or not.
inline QPalette steadyPalette(QPalette palette) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        palette.setColor(QPalette::Disabled, r, palette.color(QPalette::Active, r));
    }
    return palette;
}

// The attack area: a black, flat group box without caption or edge. Disabled
// while a throw runs, it looks exactly as when enabled.
class AttackArea : public QGroupBox {
public:
    explicit AttackArea(QWidget *parent) : QGroupBox(parent) {
        setFlat(true);
        setPalette(steadyPalette(palette()));
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::black); }
    void changeEvent(QEvent *event) override {
        if (event->type() == QEvent::EnabledChange)
            announceEnabledChange(this); // looks the same: nothing to repaint
        else
            QGroupBox::changeEvent(event);
    }
};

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
