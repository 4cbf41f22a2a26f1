#pragma once

#include <QGroupBox>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <qdrawutil.h>

// The program's style: the platform's own, with three changes.
// - Hints show after the mouse has rested half a second on a control.
// - A group box frame is an etched line drawn with the palette. Fusion draws it
//   from a picture in Qt's resources, and reading that picture during the first
//   painting loads every image format plugin and starts worker threads to
//   stretch it.
// - A menu bar's overflow button gets no icon: the program's only menu bar is
//   never shown, and reading that icon would load the plugins while the window
//   is being built.
class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    static constexpr int HintDelayMs = 500; // rest before a hint shows
    static constexpr int FrameGap = 3;      // pixels between a group box's caption and its frame

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay)
            return HintDelayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        if (element == PE_FrameGroupBox) {
            // Where Fusion puts its frame: below the caption, if there is one.
            const auto *box = qobject_cast<const QGroupBox *>(widget);
            const int caption =
                box && box->title().isEmpty()
                    ? 0
                    : qMax(proxy()->pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                           option->fontMetrics.height());
            qDrawShadeRect(painter, option->rect.adjusted(0, caption + FrameGap, 0, 0),
                           option->palette, true, 1, 0);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton && qobject_cast<const QMenuBar *>(widget))
            return {};
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};
