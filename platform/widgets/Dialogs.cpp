/*
 * The three box functions share show(), which hands the text to the sink when one is installed and
 * otherwise runs a modal box. Only askQuestion() uses the result; the other two drop it. The file
 * dialog has its own replacement, looked up at each call.
 */
#include "Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace dialogs {
namespace {

bool show(BoxKind kind, QMessageBox::Icon icon, const QString &text) {
    const QString title = QStringLiteral("Kravix: The Boardgame - Dice Simulator");
    const bool question = kind == BoxKind::Question;
    if (sink) {
        sink(kind, title, text);
        return question && answer && answer(text);
    }
    // No parent: the box is application-modal and centred on the screen.
    QMessageBox box(icon, title, text,
                    question ? QMessageBox::Yes | QMessageBox::No
                             : QMessageBox::StandardButtons(QMessageBox::Ok));
    if (question)
        box.setDefaultButton(QMessageBox::No);
    // A message may hold a file name, so characters such as < must appear as they are, not be read
    // as markup.
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

QString errorBoxText(const QString &message) {
    const QByteArray bytes = message.toLocal8Bit();
    // The cast keeps bytes above 0x7F from turning negative where char is signed. An ending '!'
    // (0x21) sorts before '.' (0x2E) and gains no stop.
    const bool stop = !bytes.isEmpty() && static_cast<unsigned char>(bytes.back()) > '.';
    return stop ? message + QLatin1Char('.') : message;
}

void showErrorBox(const QString &message) {
    show(BoxKind::Error, QMessageBox::Critical, errorBoxText(message));
}

void showPlainMessage(const QString &text) {
    show(BoxKind::Plain, QMessageBox::NoIcon, text);
}

bool askQuestion(const QString &text) {
    return show(BoxKind::Question, QMessageBox::Question, text);
}

QString chooseFileToOpen(QWidget *parent, const QString &caption, const QString &filter,
                         const QString &folder) {
    if (chooser)
        return chooser(caption, filter);
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

} // namespace dialogs
