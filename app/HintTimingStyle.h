#pragma once

#include <QProxyStyle>

// Hints show after the mouse has rested half a second on a control.
class HintTimingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    static constexpr int HintDelayMs = 500; // rest before a hint shows

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay)
            return HintDelayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
