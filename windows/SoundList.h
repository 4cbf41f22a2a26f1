#pragma once

#include <QHash>
#include <QWidget>
#include <string_view>
#include <vector>

class CurrentPack;
class QLabel;

// The 42 sounds of the "Faces and Sounds" window, grouped by the card that
// plays them in the order of the attack area, then the About button's; each
// with "Play", "Replace…" and "Restore". A sound two cards share is listed
// under the first, and the second names it. A sound is named by its item in
// the pack ("wav/zombie1.wav").
class SoundList : public QWidget {
    Q_OBJECT
public:
    explicit SoundList(QWidget *parent = nullptr);

    // Shows whether the sound is the sample's.
    void showSound(const QString &item, const CurrentPack &pack);
    QStringList items() const { return m_order; }

signals:
    void playRequested(const QString &item);
    void replaceRequested(const QString &item);
    void restoreRequested(const QString &item);
    void fileDropped(const QString &item, const QString &path);

private:
    void addGroup(const QString &card, const std::vector<std::string_view> &sounds);

    QStringList m_order;               // the items, in the order listed
    QHash<QString, QLabel *> m_states; // by item: "Sample" or "Your own"
};
