#pragma once

#include "SoundOutput.h"

#include <QStringList>
#include <memory>

// The program's sound output: the SDL output of the sound module, loaded and
// its device opened on the first `open()` or sound, never again. Without a
// module that loads, it says why on stderr once and stays silent.
class DeferredSoundOutput : public SoundOutput {
public:
    explicit DeferredSoundOutput(QStringList moduleFolders);
    ~DeferredSoundOutput() override;

    void open();
    void play(const QString &path, PlayMode mode) override;

private:
    QStringList m_folders;
    bool m_tried = false;
    std::unique_ptr<SoundOutput> m_output;
};
