#pragma once

#include "PackFormat.h"

#include <QString>
#include <functional>
#include <optional>

class CurrentPack;
class PackPreviewDialog;
class QWidget;

// Saving and opening pack files from the windows: "Save pack…" and "Open
// pack…", a pack file dropped on any window, and a pack file given to the
// program. Refusals and failures go to the error box. `pack` is the pack
// played: what is saved, and where a pack is installed.
void savePackInteractive(QWidget *parent, CurrentPack &pack);
// Reads `file` (asked for with a file dialog when empty) and shows its preview.
void openPackInteractive(QWidget *parent, CurrentPack &pack, const QString &file = {});

// From now on, a pack file dropped on any window of the program opens its preview.
void acceptPackDrops(CurrentPack &pack);

// The questions these ask, replaced by tests for the life of a ScopedHook.
namespace packdialogs {
// Who made the pack and under which licence; nothing when cancelled.
inline std::function<std::optional<PackInfo>()> askInfo;
// The file to save to, or to open; empty when cancelled.
inline std::function<QString(bool save)> askFile;
// Runs the preview dialog in place of exec().
inline std::function<void(PackPreviewDialog &)> runPreview;
} // namespace packdialogs
