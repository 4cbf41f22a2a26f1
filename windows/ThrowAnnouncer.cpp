#include "ThrowAnnouncer.h"

#include <QAccessible>

ThrowAnnouncer::ThrowAnnouncer(QWidget *window) : QWidget(window) {
    setObjectName(QStringLiteral("ThrowAnnouncer"));
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void ThrowAnnouncer::announce(const QString &text) {
    setAccessibleName(text); // the last result stays readable here
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window(), text);
    QAccessible::updateAccessibility(&event);
#else
    hide(); // shown again, so that it appears again
    show();
#endif
    emit announced(text);
}
