#pragma once

#include "ScopedHook.h"

#include <QString>
#include <functional>

class QWidget;

// The program's message boxes. Tests install a sink that records the boxes
// instead of opening modal ones.
namespace dialogs {

inline constexpr const char *ApplicationTitle = "Kravix: The Boardgame - Dice Simulator";

enum class BoxKind { Error, Plain, Question };

using Sink = std::function<void(BoxKind kind, const QString &caption, const QString &text)>;

// Replaces the modal boxes by `sink` while the returned guard lives.
ScopedHook<Sink> setSink(Sink sink);

// How a sink answers a question box while the returned guard lives: true for
// Yes. Without one a sink answers No.
using Answer = std::function<bool(const QString &text)>;
ScopedHook<Answer> setAnswer(Answer answer);

// The error box text: the message with a full stop added when its last byte
// sorts after '.', so "JPEG error #53" gains one and "... file." does not.
QString errorBoxText(const QString &message);

// Error box: application title as caption, stop icon, one OK button.
void showErrorBox(const QString &message);

// Plain message box: application title, no icon, one OK button, centred on the screen.
void showPlainMessage(const QString &text);

// Question box: application title, question icon, Yes and No, No the default.
// True when the user chose Yes.
bool askQuestion(const QString &text);

} // namespace dialogs
