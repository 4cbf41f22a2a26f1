// The sample pack's die faces: one JPEG for each colour and value, drawn as the dice are shown.

#include "FileOutput.h"
#include "JpegWriter.h"
#include "commands.h"
#include "dicepaint.h"
#include "samplepack.h"

#include <QDir>
#include <QFileInfo>

namespace artgen {

int writeFaces(const QString &outDir) {
    for (const PackFace &face : packFaces())
        writeJpeg(dieFaceImage(96, face.colour, face.value),
                  QDir(outDir).filePath(QFileInfo(face.path).fileName()));
    return 0;
}

} // namespace artgen
