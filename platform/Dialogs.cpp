/*
 * Shows error, plain and question boxes, or passes their caption and text to an installed sink.
 * Each public function checks the sink first and opens a modal box only when there is none. The
 * sink and the answer are function-local statics, which the setters hand to a ScopedHook by
 * reference.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace dialogs {
namespace {

Sink &sink() {
    static Sink instance;
    return instance;
}

Answer &answer() {
    static Answer instance;
    return instance;
}

void exec(QMessageBox::Icon icon, const QString &text) {
    // No parent: the box is application-modal and centred on the screen.
    QMessageBox box(icon, QString::fromLatin1(ApplicationTitle), text, QMessageBox::Ok);
    // Messages may hold file names or library text; plain format keeps anything like markup in
    // them literal.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

ScopedHook<Sink> setSink(Sink s) {
    return {sink(), std::move(s)};
}

ScopedHook<Answer> setAnswer(Answer a) {
    return {answer(), std::move(a)};
}

QString errorBoxText(const QString &message) {
    const QByteArray bytes = message.toLocal8Bit();
    // Compared as unsigned, so a non-ASCII last byte also sorts after the full stop. '3' (51) is
    // above '.' (46) and gains one; ')' (41) and '!' (33) do not.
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

bool askQuestion(const QString &text) {
    if (sink()) {
        sink()(BoxKind::Question, QString::fromLatin1(ApplicationTitle), text);
        return answer() && answer()(text);
    }
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(ApplicationTitle), text,
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

} // namespace dialogs
