#include "PackPreviewDialog.h"

#include "Dialogs.h"
#include "PackEdit.h"
#include "PackFolder.h"
#include "PackInstall.h"
#include "PackSave.h"
#include "PlatformError.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Runs `step` on the player's own pack, then plays from it; the player is
// told once when that is a move.
template <class Step> void onOwnPack(Step step) {
    const PackFolder::Places places = PackFolder::placesForThisProcess();
    step(PackInstall(places.own), places.playing);
    if (QDir::cleanPath(places.playing) == QDir::cleanPath(places.own))
        return;
    if (!QDir::setCurrent(places.own))
        throw PlatformError(
            QStringLiteral("Cannot play from \"%1\"").arg(QDir::toNativeSeparators(places.own)));
    dialogs::showPlainMessage(packMovedMessage(QDir::toNativeSeparators(places.own)));
}

QLabel *plainLabel(const QString &text) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

void installIntoOwnPack(const PackContents &contents) {
    onOwnPack([&](const PackInstall &install, const QString &playing) {
        install.install(contents, playing);
    });
}

void undoLastPackInstall() {
    onOwnPack([](const PackInstall &install, const QString &) { install.undo(); });
}

bool canUndoPackInstall() {
    return PackInstall(PackFolder::placesForThisProcess().own).canUndo();
}

QString PackPreviewDialog::differenceText(int faces, int sounds) {
    return QStringLiteral("%1 faces and %2 sounds differ from the current pack")
        .arg(faces)
        .arg(sounds);
}

PackPreviewDialog::PackPreviewDialog(const QString &file, PackContents contents, QWidget *parent)
    : QDialog(parent), m_contents(std::move(contents)) {
    setWindowTitle(QStringLiteral("Pack \"%1\"").arg(QFileInfo(file).fileName()));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), plainLabel(m_contents.info.name));
    form->addRow(QStringLiteral("Author:"), plainLabel(m_contents.info.author));
    form->addRow(QStringLiteral("Licence:"), plainLabel(m_contents.info.licence));

    auto *preview = new QLabel;
    preview->setObjectName(QStringLiteral("preview"));
    preview->setAccessibleName(QStringLiteral("The pack's faces"));
    QImage picture = QImage::fromData(m_contents.previewPng, "PNG");
    if (picture.isNull())
        picture = packPreview(m_contents.items);
    preview->setPixmap(QPixmap::fromImage(picture));

    const auto [faces, sounds] = differingItems(m_contents.items, QDir::currentPath());
    QLabel *difference = plainLabel(differenceText(faces, sounds));
    difference->setObjectName(QStringLiteral("difference"));

    auto *buttons = new QDialogButtonBox;
    m_install = buttons->addButton(QStringLiteral("Install"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    m_undo = buttons->addButton(QStringLiteral("Undo last install"), QDialogButtonBox::ResetRole);
    m_undo->setEnabled(canUndoPackInstall());
    m_install->setDefault(true);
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
        installIntoOwnPack(m_contents);
        accept();
    } catch (const PlatformError &error) {
        dialogs::showErrorBox(error.message());
    }
}

void PackPreviewDialog::undoLastInstall() {
    try {
        undoLastPackInstall();
        accept();
    } catch (const PlatformError &error) {
        dialogs::showErrorBox(error.message());
    }
}
