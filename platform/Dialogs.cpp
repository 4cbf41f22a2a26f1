#include "Dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace dialogs {
namespace {

Sink &sink() {
    static Sink instance;
    return instance;
}

void exec(QMessageBox::Icon icon, const QString &text) {
    // No parent: the box is application-modal and centred on the screen.
    QMessageBox box(icon, QString::fromLatin1(ApplicationTitle), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

ScopedHook<Sink> setSink(Sink s) {
    return {sink(), std::move(s)};
}

QString errorBoxText(const QString &message) {
    const QByteArray bytes = message.toLocal8Bit();
    if (!bytes.isEmpty() && static_cast<unsigned char>(bytes.back()) > '.')
        return message + QLatin1Char('.');
    return message;
}

void showErrorBox(const QString &message) {
    const QString text = errorBoxText(message);
    if (sink())
        return sink()(BoxKind::Error, QString::fromLatin1(ApplicationTitle), text);
    exec(QMessageBox::Critical, text);
}

void showPlainMessage(const QString &text) {
    if (sink())
        return sink()(BoxKind::Plain, QString::fromLatin1(ApplicationTitle), text);
    exec(QMessageBox::NoIcon, text);
}

} // namespace dialogs
