#pragma once

#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <thread>

// Decodes face files into the face decode cache ahead of their first painting,
// so that the first roll over large photos runs at the speed of later ones.
// The files are read and decoded on a thread of its own; each picture that
// decodes whole goes into the cache from the message loop, where the cache is
// used. A file that fails is passed over in silence: loading and painting it
// report the error when and where they always do.
class FacePrefetch : public QObject {
    Q_OBJECT
public:
    FacePrefetch() = default;
    // Stops the decoding (after the picture in hand) and waits for the thread.
    ~FacePrefetch() override;

    // Decodes every file of `paths` (relative to the working directory) at each
    // of `sizes` (device pixels). Once only; later calls do nothing.
    void start(const QStringList &paths, const QList<QSize> &sizes);

    // Whether every picture has been decoded and handed to the cache.
    bool finished() const { return m_started && m_pending == 0; }

signals:
    void allDecoded();

private:
    std::jthread m_thread;
    int m_pending = 0; // files not yet handed to the cache; counted down by the message loop
    bool m_started = false;
};
