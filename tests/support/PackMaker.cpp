/*
 * Makes dice packs for tests and gives them the means to damage and compare what they made.
 * Generated faces and sounds go from testItems through packEntries, which puts the mimetype and
 * manifest before them, to zipOf, which builds the archive in memory. findHeaders then locates an
 * entry's records so that peek and poke can read or change their fields. Failed writes of items
 * and packs throw std::runtime_error, so a test does not go on with half a pack.
 */
#include "PackMaker.h"

#include "ExpectedTables.h"

#include "JpegWriter.h"
#include "WavWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <stdexcept>
#include <zip.h>

QStringList testFaceNames() {
    QStringList names;
    for (const char *colour : {"yellow", "red", "blue", "green"})
        for (int face = 1; face <= 6; ++face)
            names << QStringLiteral("dice/%1_side_%2.jpg").arg(QLatin1String(colour)).arg(face);
    return names;
}

QStringList testSoundNames() {
    QStringList names;
    for (const QString &sound : ExpectedSoundNames)
        names << QStringLiteral("wav/%1.wav").arg(sound);
    return names;
}

QByteArray testFace(QColor colour) {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    const std::vector<std::uint8_t> jpeg = encodeJpeg(image);
    // Copies the bytes, since the vector ends with this function.
    return QByteArray(reinterpret_cast<const char *>(jpeg.data()), qsizetype(jpeg.size()));
}

QByteArray testSound(int hertz) {
    constexpr int Rate = 22050;
    // A twentieth of a second: 22050 / 20 gives 1102 samples. The amplitude of 8000 is about a
    // quarter of the 16-bit range, so the cast cannot overflow.
    std::vector<std::int16_t> samples(Rate / 20);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(8000 * std::sin(6.2831853 * hertz * double(i) / Rate));
    return monoPcm16Wav(samples, Rate);
}

QMap<QString, QByteArray> testItems(int variant) {
    QMap<QString, QByteArray> items;
    const QStringList faces = testFaceNames(), sounds = testSoundNames();
    // Steps of 15 degrees spread 24 faces over the whole hue circle, 0 to 345, without a repeat.
    // Since 97 is no multiple of 15, the next variant shares no hue with this one: its first face
    // has hue 97. A negative variant could give a negative hue, which is no valid colour.
    for (int i = 0; i < faces.size(); ++i)
        items.insert(faces[i], testFace(QColor::fromHsv((i * 15 + variant * 97) % 360, 200, 200)));
    // With 42 sounds, variant 0 covers 200 to 610 Hz and variant 1 starts at 700 Hz, so the ranges
    // do not overlap.
    for (int i = 0; i < sounds.size(); ++i)
        items.insert(sounds[i], testSound(200 + 10 * i + 500 * variant));
    return items;
}

void writeItems(const QString &folder, const QMap<QString, QByteArray> &items) {
    for (auto item = items.cbegin(); item != items.cend(); ++item) {
        const QString path = folder + QLatin1Char('/') + item.key();
        // Item names hold a folder part such as "dice/", which must exist before the file can be
        // opened. If it cannot be made, the open below fails and throws.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(item.value()) != item.value().size())
            throw std::runtime_error("cannot write a test item");
    }
}

// The map is walked in key order, so the list is sorted by path whatever order the items were
// inserted in. The checksums are taken over the plain item bytes, before any compression. With the
// fixed "made" time, equal items give an equal manifest.
QByteArray testManifest(const QMap<QString, QByteArray> &items, int format) {
    QJsonArray list;
    for (auto item = items.cbegin(); item != items.cend(); ++item)
        list.append(QJsonObject{
            {"path", item.key()},
            {"sha256",
             QString::fromLatin1(
                 QCryptographicHash::hash(item.value(), QCryptographicHash::Sha256).toHex())}});
    return QJsonDocument(QJsonObject{{"format", format},
                                     {"name", "Test pack"},
                                     {"author", "A tester"},
                                     {"licence", "CC0-1.0"},
                                     {"made", "2026-01-02T03:04:05Z"},
                                     {"items", list}})
        .toJson();
}

QList<TestZipEntry> packEntries(const QMap<QString, QByteArray> &items) {
    QList<TestZipEntry> entries{{"mimetype", "application/x-kravix-dice-pack"},
                                {"manifest.json", testManifest(items), true}};
    // These entries keep the default of no compression, so their bytes stand unchanged in the zip.
    for (auto item = items.cbegin(); item != items.cend(); ++item)
        entries.append({item.key().toUtf8(), item.value()});
    return entries;
}

QByteArray zipOf(const QList<TestZipEntry> &entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("libzip cannot make an archive");
    // The archive takes over the buffer and releases it on closing. This extra reference keeps the
    // buffer alive to be read afterwards.
    zip_source_keep(buffer);
    for (const TestZipEntry &entry : entries) {
        // libzip neither copies nor frees these bytes (the last argument is 0) and reads them when
        // the archive is closed, so `entries` must stay unchanged until then.
        zip_source_t *data = zip_source_buffer(archive, entry.bytes.constData(),
                                               zip_uint64_t(entry.bytes.size()), 0);
        // The name goes in as raw bytes, with no guess at its encoding. Without the overwrite
        // flag, a second entry of the same name fails here and throws.
        const zip_int64_t index =
            zip_file_add(archive, entry.name.constData(), data, ZIP_FL_ENC_RAW);
        if (index < 0)
            throw std::runtime_error(zip_strerror(archive));
        // Level 1: the large entries of some cases deflate quickly.
        zip_set_file_compression(archive, zip_uint64_t(index),
                                 entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 1);
        // Unix keeps the file mode in the upper 16 bits: 0100644 becomes 0x81A40000.
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         entry.unixMode << 16);
    }
    // The zip is written into the buffer here, so its size and bytes can be asked for only after
    // this succeeds.
    if (zip_close(archive) != 0)
        throw std::runtime_error(zip_strerror(archive));
    zip_stat_t stat;
    zip_source_stat(buffer, &stat);
    zip_source_open(buffer);
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    zip_source_read(buffer, bytes.data(), stat.size);
    zip_source_close(buffer);
    // Gives back the reference taken by zip_source_keep.
    zip_source_free(buffer);
    return bytes;
}

void writeZip(const QString &path, const QList<TestZipEntry> &entries) {
    const QByteArray zip = zipOf(entries);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(zip) != zip.size())
        throw std::runtime_error("cannot write a test pack");
}

quint32 peek(const QByteArray &zip, qsizetype at, int bytes) {
    quint32 value = 0;
    // Goes from the highest byte down: 34 12 gives 0x12, then 0x1234. The cast to quint8 stops
    // bytes above 0x7F from spreading their sign over the value. The range must lie within the
    // zip, and `bytes` be at most 4.
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | quint8(zip[at + i]);
    return value;
}

void poke(QByteArray &zip, qsizetype at, quint32 value, int bytes) {
    // Lowest byte first: 0x1234 over two bytes is written as 34 12. Higher bits that do not fit
    // are dropped.
    for (int i = 0; i < bytes; ++i)
        zip[at + i] = char(value >> (8 * i));
}

ZipHeaders findHeaders(const QByteArray &zip, const QByteArray &name) {
    ZipHeaders headers;
    // Looks for the signature of a central directory record, whose name length is at 28, local
    // header offset at 42 and name at 46. The signature may also turn up inside item data; such a
    // hit is passed over unless the name matches too. Of two entries with one name, the first is
    // returned.
    for (qsizetype at = zip.indexOf("PK\1\2"); at >= 0; at = zip.indexOf("PK\1\2", at + 4)) {
        const int length = int(peek(zip, at + 28, 2));
        if (zip.mid(at + 46, length) == name) {
            headers.central = at;
            headers.local = qsizetype(peek(zip, at + 42, 4));
            break;
        }
    }
    return headers;
}

quint32 crc32Of(const QByteArray &bytes) {
    quint32 crc = 0xFFFFFFFF;
    for (char byte : bytes) {
        crc ^= quint8(byte);
        // Shifts out one bit at a time. 0 - (crc & 1) is all ones when the low bit is set and zero
        // otherwise, so the polynomial is applied only for a set bit. Empty input gives 0.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

QMap<QString, QByteArray> treeState(const QString &root) {
    QMap<QString, QByteArray> state;
    // Hidden and System also bring up dot files, pipes, sockets and broken links, so that stray
    // ones are noticed.
    QDirIterator paths(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (paths.hasNext()) {
        const QString path = paths.next();
        QFile file(path);
        // The type is tested before the open, as opening a pipe could wait for a writer. Links,
        // folders and unreadable files get the fixed text, so a change of a link's target does not
        // show.
        const bool isFile = paths.fileInfo().isFile() && !paths.fileInfo().isSymLink() &&
                            file.open(QIODevice::ReadOnly);
        state.insert(path,
                     isFile ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                            : QByteArray("(not a file)"));
    }
    return state;
}
