#pragma once

#include "ScopedHook.h"

#include <QString>
#include <functional>

class QWidget;

// The program's message boxes, captioned with the application title. Tests
// install a sink that records the boxes instead of opening modal ones.
namespace dialogs {

enum class BoxKind { Error, Plain, Question };

// Set for the life of a ScopedHook: what replaces the modal boxes, and how it
// answers a question box (true for Yes; without an answer, No).
using Sink = std::function<void(BoxKind kind, const QString &caption, const QString &text)>;
using Answer = std::function<bool(const QString &text)>;
inline Sink sink;
inline Answer answer;

// The error box text: the message with a full stop added when its last byte
// sorts after '.', so "JPEG error #53" gains one and "... file." does not.
QString errorBoxText(const QString &message);

// Error box: stop icon, one OK button.
void showErrorBox(const QString &message);
// Plain message box: no icon, one OK button, centred on the screen.
void showPlainMessage(const QString &text);
// Question box: question icon, Yes and No, No the default. True when the user chose Yes.
bool askQuestion(const QString &text);

// The file dialog that picks one file to open. Set for the life of a
// ScopedHook, `chooser` answers in its place with a path, or an empty string
// for a cancelled dialog.
using FileChooser = std::function<QString(const QString &caption, const QString &filter)>;
inline FileChooser chooser;
// The path of the file chosen in a dialog over `parent` that starts in
// `folder`, or an empty string when the dialog was cancelled.
QString chooseFileToOpen(QWidget *parent, const QString &caption, const QString &filter,
                         const QString &folder);

} // namespace dialogs
