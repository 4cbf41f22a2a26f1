/*
 * Makes one edit of the pack played from: both edit functions hand their write to editPack(),
 * which looks up the places afresh on every call.
 */
#include "PackEdit.h"

#include "Dialogs.h"
#include "PackFolder.h"

namespace {

template <class Edit> void editPack(Edit edit) {
    PackFolder pack(PackFolder::placesForThisProcess());
    // Comes before the edit because it may change the folder that `pack` writes into.
    const QString moved = pack.prepareForEdit();
    if (!moved.isEmpty())
        dialogs::showPlainMessage(packMovedMessage(moved));
    edit(pack);
}

} // namespace

QString packMovedMessage(const QString &folder) {
    return QStringLiteral(
               "Your own faces and sounds are now kept in \"%1\"; the program plays from there.")
        .arg(folder);
}

void replacePackItem(const QString &item, const QByteArray &bytes) {
    editPack([&](PackFolder &pack) { pack.replace(item, bytes); });
}

void restorePackItem(const QString &item) {
    editPack([&](PackFolder &pack) { pack.restoreSample(item); });
}
