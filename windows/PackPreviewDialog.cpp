/*
 * Fills the preview once, in the constructor, from contents already read, and then only reacts to
 * its buttons. The contents stay in a member because they are needed again for the install.
 * Install and undo take the same path: the pack does the work, the dialog closes, and the string
 * the pack returned goes to tellWhenPackMoved. A PlatformError thrown by the pack shows its
 * message instead and leaves the dialog open.
 */
#include "PackPreviewDialog.h"

#include "CurrentPack.h"
#include "Dialogs.h"
#include "ItemControls.h"
#include "PackPreview.h"
#include "PlatformError.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Plain text is forced because a QLabel otherwise guesses the format: an author given as
// "<b>Me</b>" would lose the tags and show in bold.
QLabel *plainLabel(const QString &text) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

QString PackPreviewDialog::differenceText(int faces, int sounds) {
    return QStringLiteral("%1 faces and %2 sounds differ from the current pack")
        .arg(faces)
        .arg(sounds);
}

PackPreviewDialog::PackPreviewDialog(const QString &file, PackContents contents, CurrentPack &pack,
                                     QWidget *parent)
    : QDialog(parent), m_contents(std::move(contents)), m_pack(pack) {
    setWindowTitle(QStringLiteral("Pack \"%1\"").arg(QFileInfo(file).fileName()));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), plainLabel(m_contents.info.name));
    form->addRow(QStringLiteral("Author:"), plainLabel(m_contents.info.author));
    form->addRow(QStringLiteral("Licence:"), plainLabel(m_contents.info.licence));

    auto *preview = new QLabel;
    preview->setObjectName(QStringLiteral("preview"));
    preview->setAccessibleName(QStringLiteral("The pack's faces"));
    // Null when the bytes are empty or cannot be decoded as PNG; the picture is then made from the
    // pack's items.
    QImage picture = QImage::fromData(m_contents.previewPng, "PNG");
    if (picture.isNull())
        picture = packPreview(m_contents.items);
    preview->setPixmap(QPixmap::fromImage(picture));

    const auto [faces, sounds] = m_pack.differingItems(m_contents.items);
    QLabel *difference = plainLabel(differenceText(faces, sounds));
    difference->setObjectName(QStringLiteral("difference"));

    auto *buttons = new QDialogButtonBox;
    m_install = buttons->addButton(QStringLiteral("Install"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    m_undo = buttons->addButton(QStringLiteral("Undo last install"), QDialogButtonBox::ResetRole);
    // Asked once is enough: an install or undo that succeeds closes the dialog.
    m_undo->setEnabled(m_pack.canUndoInstall());
    m_install->setDefault(true);
    // The button box's accepted signal stays unconnected: install() itself must close the dialog,
    // and only after the pack has been installed.
    connect(m_install, &QPushButton::clicked, this, &PackPreviewDialog::install);
    connect(m_undo, &QPushButton::clicked, this, &PackPreviewDialog::undoLastInstall);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(preview, 0, Qt::AlignHCenter);
    layout->addWidget(difference);
    layout->addWidget(buttons);
}

void PackPreviewDialog::install() {
    try {
        const QString moved = m_pack.install(m_contents);
        accept();
        tellWhenPackMoved(moved);
    } catch (const PlatformError &error) {
        dialogs::showErrorBox(error.message());
    }
}

void PackPreviewDialog::undoLastInstall() {
    try {
        const QString moved = m_pack.undoInstall();
        accept();
        tellWhenPackMoved(moved);
    } catch (const PlatformError &error) {
        dialogs::showErrorBox(error.message());
    }
}
