/*
 * Builds the rows once, in the constructor, and passes their buttons and drops on as signals that
 * carry the sound's item. The order of the addGroup calls matters: m_order holds what earlier
 * groups listed, so a shared sound gets its row in the first group that plays it. The state labels
 * start empty; showSound finds them through m_states and fills them.
 */
#include "SoundList.h"

#include "DropRow.h"
#include "ItemControls.h"
#include "Latin1.h"
#include "PackItems.h"
#include "SoundCue.h"
#include "ThrowTable.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The name column is as wide as the longest sound's name, and a little more.
QString longestSoundName() {
    QString longest;
    for (const QString &item : soundItems()) {
        const QString name = QFileInfo(item).completeBaseName();
        // Compares numbers of characters, not drawn widths; the four underscores that addGroup
        // appends leave room for wider letters.
        if (name.size() > longest.size())
            longest = name;
    }
    return longest;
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

void SoundList::addGroup(const QString &card, const std::vector<std::string_view> &sounds) {
    // With "a" listed by an earlier group and "b" new, the heading ends in " (also a, listed
    // above)" and only "b" gets a row. When all are listed already, the heading stands alone.
    QStringList listedAbove;
    std::vector<std::string_view> fresh;
    for (std::string_view name : sounds) {
        if (m_order.contains(soundPath(name)))
            listedAbove.append(latin1(name));
        else
            fresh.push_back(name);
    }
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

    // Both widths come out the same for each group, so the columns line up down the whole list.
    const int nameWidth =
        fontMetrics().horizontalAdvance(longestSoundName() + QStringLiteral("____"));
    const int stateWidth = fontMetrics().horizontalAdvance(QStringLiteral("Your own__"));
    for (std::string_view sound : fresh) {
        const QString name = latin1(sound);
        const QString item = soundPath(sound);
        m_order.append(item);
        auto *row = new DropRow(this);
        row->setObjectName(item);
        auto *nameLabel = new QLabel(name, row);
        nameLabel->setFixedWidth(nameWidth);
        auto *state = new QLabel(row);
        state->setObjectName(QStringLiteral("state"));
        state->setFixedWidth(stateWidth);
        auto *play = itemButton(QStringLiteral("Play"), QStringLiteral("Play ") + name,
                                QStringLiteral("Plays the sound"), row);
        auto *replace =
            itemButton(QStringLiteral("Replace…"), QStringLiteral("Replace ") + name,
                       QStringLiteral("Makes this sound from a recording you choose"), row);
        auto *restore = itemButton(QStringLiteral("Restore"), QStringLiteral("Restore ") + name,
                                   QStringLiteral("Puts the sample sound back"), row);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(12, 1, 4, 1);
        for (QWidget *widget :
             std::initializer_list<QWidget *>{nameLabel, state, play, replace, restore})
            line->addWidget(widget);
        line->addStretch();
        // QLayout::addWidget takes no alignment, hence the cast, which holds because the
        // constructor sets a QVBoxLayout. Left alignment keeps the row from being stretched across
        // the list.
        static_cast<QVBoxLayout *>(layout())->addWidget(row, 0, Qt::AlignLeft);

        // `item` is captured by value here and below, since the clicks and drops come after the
        // loop's variable is gone.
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

// `item` must be one of items(): for any other, the hash gives a null label.
void SoundList::showSound(const QString &item, const CurrentPack &pack) {
    m_states.value(item)->setText(itemStateText(pack.itemState(item)));
}
