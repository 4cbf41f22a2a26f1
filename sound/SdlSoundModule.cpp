#include "SdlSoundOutput.h"
#include "SoundModule.h"

// The sound module: the SDL2_mixer output behind the program's interface.
class SdlSoundModule : public QObject, public SoundOutputModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SoundOutputModule_iid)
    Q_INTERFACES(SoundOutputModule)

public:
    std::unique_ptr<SoundOutput> openOutput() override {
        return std::make_unique<SdlSoundOutput>();
    }
};

#include "SdlSoundModule.moc"
