#pragma once

#include "AnnounceEnabledChange.h"

#include <QGroupBox>
#include <QPainter>
#include <QPalette>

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
        if (event->type() == QEvent::EnabledChange) {
            announceEnabledChange(this); // looks the same: nothing to repaint
            return;
        }
        QGroupBox::changeEvent(event);
    }
};
