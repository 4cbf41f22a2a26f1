#include "SoundList.h"

#include "DropRow.h"
#include "Latin1.h"
#include "PackFolder.h"
#include "SoundCue.h"
#include "ThrowTable.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The sound names of a cue, each once, in the order they play or are drawn.
QStringList cueSounds(const SoundCue &cue) {
    QStringList names;
    for (int i = 0; i < cue.variantCount; ++i)
        names.append(latin1(cue.variants[std::size_t(i)]));
    if (cue.chained())
        names.append(latin1(cue.then));
    return names;
}

// The pack item of a sound name: "wav/zombie1.wav".
QString soundItem(const QString &name) {
    return QStringLiteral("wav/") + name + QStringLiteral(".wav");
}

QPushButton *button(const QString &caption, const QString &accessibleName,
                    const QString &description, QWidget *parent) {
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(accessibleName);
    b->setAccessibleDescription(description);
    b->setAutoDefault(false);
    return b;
}

} // namespace

SoundList::SoundList(QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const ThrowRow &row : Throws)
        addGroup(latin1(row.attacker), cueSounds(row.sound));
    addGroup(QStringLiteral("The About button"), cueSounds(AboutCue));
    layout->addStretch();
}

void SoundList::addGroup(const QString &card, const QStringList &sounds) {
    QStringList listedAbove, fresh;
    for (const QString &name : sounds)
        (m_order.contains(soundItem(name)) ? listedAbove : fresh).append(name);
    QString heading = card;
    if (!listedAbove.isEmpty())
        heading +=
            QStringLiteral(" (also %1, listed above)").arg(listedAbove.join(QStringLiteral(", ")));
    auto *title = new QLabel(heading, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setContentsMargins(0, 8, 0, 2);
    layout()->addWidget(title);

    const int nameWidth = fontMetrics().horizontalAdvance(QStringLiteral("rocketlauncher____"));
    const int stateWidth = fontMetrics().horizontalAdvance(QStringLiteral("Your own__"));
    for (const QString &name : fresh) {
        const QString item = soundItem(name);
        m_order.append(item);
        auto *row = new DropRow(this);
        row->setObjectName(item);
        auto *nameLabel = new QLabel(name, row);
        nameLabel->setFixedWidth(nameWidth);
        auto *state = new QLabel(row);
        state->setObjectName(QStringLiteral("state"));
        state->setFixedWidth(stateWidth);
        auto *play = button(QStringLiteral("Play"), QStringLiteral("Play ") + name,
                            QStringLiteral("Plays the sound"), row);
        auto *replace = button(QStringLiteral("Replace…"), QStringLiteral("Replace ") + name,
                               QStringLiteral("Makes this sound from a recording you choose"), row);
        auto *restore = button(QStringLiteral("Restore"), QStringLiteral("Restore ") + name,
                               QStringLiteral("Puts the sample sound back"), row);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(12, 1, 4, 1);
        for (QWidget *widget :
             std::initializer_list<QWidget *>{nameLabel, state, play, replace, restore})
            line->addWidget(widget);
        line->addStretch();
        static_cast<QVBoxLayout *>(layout())->addWidget(row, 0, Qt::AlignLeft);

        connect(play, &QPushButton::clicked, this, [this, item] { emit playRequested(item); });
        connect(replace, &QPushButton::clicked, this,
                [this, item] { emit replaceRequested(item); });
        connect(restore, &QPushButton::clicked, this,
                [this, item] { emit restoreRequested(item); });
        connect(row, &DropRow::fileDropped, this,
                [this, item](const QString &path) { emit fileDropped(item, path); });
        m_states.insert(item, state);
    }
}

void SoundList::showSound(const QString &item, const PackFolder &pack) {
    QLabel *state = m_states.value(item);
    const bool missing = !QFileInfo::exists(pack.playingPath(item));
    const bool own = !missing && pack.differsFromSample(item);
    state->setText(missing ? QStringLiteral("Missing")
                   : own   ? QStringLiteral("Your own")
                           : QStringLiteral("Sample"));
}

void SoundList::showAll(const PackFolder &pack) {
    for (const QString &item : m_order)
        showSound(item, pack);
}
