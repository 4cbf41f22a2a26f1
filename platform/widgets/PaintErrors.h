#pragma once

#include <QString>

class QWidget;

// A paint event cannot throw. A widget whose painting fails reports the
// failure here; where it ends up depends on who asked for the painting:
// - the handler's own immediate repaint (repaintNow) turns it into a
//   PlatformError in that handler;
// - a painting done by the message loop shows it in the error box, and a
//   handler that let the loop run goes on.
namespace paint_errors {
void report(QWidget *widget, const QString &message);
} // namespace paint_errors

// Repaints `widget` at once, without waiting for the message loop, and throws
// PlatformError when that painting failed.
void repaintNow(QWidget *widget);

// Lets the message loop handle every pending message at once, from inside a
// handler: queued clicks and keys run here, nested in the caller, and paintings
// that fail are shown in the error box before this returns.
void pumpMessages();
