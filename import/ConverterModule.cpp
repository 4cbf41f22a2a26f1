/*
 * Offers convertRecording to the program as a Qt plugin, called through the RecordingConverter
 * interface.
 */
#include "SoundConversion.h"

#include <new>

// The converter module: libsndfile, libsoxr and libebur128 behind the
// program's interface.
class ConverterModule : public QObject, public RecordingConverter {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RecordingConverter_iid)
    Q_INTERFACES(RecordingConverter)

public:
    SoundConversion convert(const QByteArray &bytes, const SoundImportOptions &options) override {
        try {
            return convertRecording(bytes, options);
        } catch (const std::bad_alloc &) {
            // Running out of memory becomes an ordinary result with its failure text set; any
            // other exception goes on to the caller.
            SoundConversion failed;
            failed.failure = QStringLiteral("there is not enough memory to convert it");
            return failed;
        }
    }
};

#include "ConverterModule.moc"
