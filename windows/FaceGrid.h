#pragma once

#include <QHash>
#include <QWidget>

class CurrentPack;
class QLabel;

// The 24 faces of the "Faces and Sounds" window, large enough to judge: rows
// yellow, red, blue and green, faces 1 to 6, each with "Replace…" and
// "Restore". A face is named by its item in the pack ("dice/red_side_4.jpg").
class FaceGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int FaceSize = 96; // each face, in pixels at 100 % scale

    explicit FaceGrid(QWidget *parent = nullptr);

    // Shows the face as the pack holds it now, and whether it is the sample's.
    void showFace(const QString &item, const CurrentPack &pack);

signals:
    void replaceRequested(const QString &item);
    void restoreRequested(const QString &item);
    void fileDropped(const QString &item, const QString &path);

private:
    struct Tile {
        QString name; // "yellow face 1"
        QLabel *picture;
        QLabel *state;
    };
    QHash<QString, Tile> m_tiles;
};
