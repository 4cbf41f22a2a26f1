#pragma once

#include "Dialogs.h"
#include "FrameClock.h"
#include "SoundOutput.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

// The control named `name` among the descendants of `parent`; a test that asks
// for a control the window does not have stops there.
template <class T = QWidget> T *child(const QObject *parent, const char *name) {
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}
template <class T = QWidget, class Owner>
T *child(const std::unique_ptr<Owner> &parent, const char *name) {
    return child<T>(parent.get(), name);
}

// How a written JPEG samples its colour: halved both ways (libjpeg's default,
// 4:2:0) or at full resolution (4:4:4).
enum class Chroma { Halved, Full };
// Writes a baseline JPEG with libjpeg, each row of RGB bytes filled by `fillRow`.
void writeJpegRows(const QString &path, QSize size, int quality, Chroma chroma,
                   const std::function<void(int y, unsigned char *rgbRow)> &fillRow);
// Writes a baseline JPEG of one colour with libjpeg.
void writeJpeg(const QString &path, QSize size, QColor colour, int quality = 90);
// A JPEG whose red rises from 0 at the top row to 255 at the bottom one, and
// whose green does the same from the left column to the right one.
void writeGradientJpeg(const QString &path, QSize size);

// Writes a baseline JPEG of deterministic noise: its image data is most of the file.
void writeNoisyJpeg(const QString &path, QSize size);

// The largest difference of any channel between two images of one size, or -1 when their
// sizes differ.
int largestDifference(const QImage &a, const QImage &b);

// The colour the test face pack gives a face: distinct for each colour and number.
QColor testFaceColour(const QString &colour, int face);

// A temporary working directory with a "dice" folder of 24 small faces (and a
// "wav" folder), made current for the object's lifetime.
class FaceFolder {
public:
    explicit FaceFolder(bool withFaces = true);
    ~FaceFolder();
    QString path(const QString &relative) const { return m_dir.filePath(relative); }
    void remove(const QString &relative) const;
    void write(const QString &relative, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// A mono 16-bit PCM WAV of a quiet tone lasting `seconds` at `rateHz`.
QByteArray toneWav(double seconds, int rateHz = 22050);

// Writes into `folder` a file named as the program's module `name` (with the
// platform's suffix) that is no library at all, as a damaged install would
// leave it: the loader must refuse it with a reason.
void writeBrokenModule(const QString &folder, const QString &name);

// Posts a left click to the middle of `widget`, as the window system would:
// handled only when the message loop runs.
void postClick(QWidget *widget);

// Collects the message boxes instead of opening them, for its lifetime.
class BoxRecorder {
public:
    BoxRecorder();
    QStringList errors;
    QStringList plain;
    QStringList questions;       // answered No unless dialogs::answer says otherwise
    std::function<void()> onBox; // runs as each box would open, e.g. to look at the window

private:
    ScopedHook<dialogs::Sink> m_hook;
};

// Replaces the frame sleep for its lifetime; records each wait and calls
// `onWait` (if set), where a test looks at the window between frames.
class SleepRecorder {
public:
    explicit SleepRecorder(std::function<void(int)> onWait = {});
    std::vector<int> waits;
    std::function<void(int)> onWait;

private:
    ScopedHook<SleepHook> m_hook;
};

// Gives `clockSeed()` a fixed value for its lifetime and counts its reads.
class FixedClock {
public:
    explicit FixedClock(std::uint32_t value = 1);
    std::uint32_t value;
    int reads = 0;

private:
    ScopedHook<ClockHook> m_hook;
};

// Records what was played and how.
class RecordingSoundOutput : public SoundOutput {
public:
    struct Played {
        QString path;
        PlayMode mode;
    };
    std::vector<Played> played;
    std::function<void()> onPlay; // runs inside play(), e.g. to queue input while "waiting"
    void play(const QString &path, PlayMode mode) override {
        played.push_back({path, mode});
        if (onPlay)
            onPlay();
    }
    QStringList paths() const;
};
