/*
 * Writes and reads a pack's manifest. manifestFor hashes every item and manifestJson lays the
 * result out as JSON; parseManifest goes the other way, gathering refusals instead of throwing.
 * Faults that leave the rest meaningless end the parse early, while faults in single fields or
 * items are noted and reading goes on. A returned manifest may thus be partly filled, and counts
 * only if no refusal was added. Digests are checked here for their form, not against the items'
 * bytes.
 */
#include "PackManifest.h"

#include "PackItems.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>

QByteArray sha256Hex(const QByteArray &bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

PackManifest manifestFor(const PackContents &contents) {
    PackManifest manifest;
    manifest.info = contents.info;
    for (auto item = contents.items.cbegin(); item != contents.items.cend(); ++item)
        manifest.sha256.insert(item.key(), sha256Hex(item.value()));
    return manifest;
}

QByteArray manifestJson(const PackManifest &manifest) {
    // QMap iterates in key order, so the items are listed by name, whatever order they were added
    // in.
    QJsonArray items;
    for (auto item = manifest.sha256.cbegin(); item != manifest.sha256.cend(); ++item)
        items.append(QJsonObject{{QStringLiteral("path"), item.key()},
                                 {QStringLiteral("sha256"), QString::fromLatin1(item.value())}});
    // The time is written in UTC, so it does not depend on the maker's time zone: 14:00 two hours
    // ahead of UTC becomes 12:00:00Z.
    const QJsonObject root{
        {QStringLiteral("format"), manifest.format},
        {QStringLiteral("name"), manifest.info.name},
        {QStringLiteral("author"), manifest.info.author},
        {QStringLiteral("licence"), manifest.info.licence},
        {QStringLiteral("made"), manifest.info.made.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("items"), items},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

namespace {
QString damaged(const QString &why) {
    return QStringLiteral("manifest.json: damaged: %1").arg(why);
}

// A text field that may be missing (an empty text) but not of another kind.
QString textField(const QJsonObject &root, const QString &key, QStringList &refusals) {
    const QJsonValue value = root.value(key);
    // toString() below gives an empty text for a missing field and for one of another kind alike,
    // so the kind is tested here. A JSON null counts as another kind and is refused.
    if (!value.isUndefined() && !value.isString())
        refusals << damaged(QStringLiteral("\"%1\" is not a text").arg(key));
    return value.toString();
}
} // namespace

PackManifest parseManifest(const QByteArray &json, QStringList &refusals) {
    PackManifest manifest;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        refusals << damaged(error.error != QJsonParseError::NoError
                                ? error.errorString()
                                : QStringLiteral("not an object"));
        return manifest;
    }
    const QJsonObject root = document.object();
    const QJsonValue format = root.value(QStringLiteral("format"));
    const double version = format.toDouble(-1);
    // JSON numbers are read as doubles: 1 and 1.0 pass, while 0, 1.5 and the text "1" are refused.
    if (!format.isDouble() || version < 1 || version != std::floor(version)) {
        refusals << damaged(QStringLiteral("no format version"));
        return manifest;
    }
    // Comes before the other fields are read, as a newer format may arrange them differently. Past
    // this point the version is within 1 and PackFormatVersion, so the cast to int cannot
    // overflow.
    if (version > PackFormatVersion) {
        refusals << QStringLiteral("manifest.json: made by a newer version of the program "
                                   "(pack format %1, this program reads %2)")
                        .arg(qint64(version))
                        .arg(PackFormatVersion);
        return manifest;
    }
    manifest.format = int(version);
    manifest.info.name = textField(root, QStringLiteral("name"), refusals);
    manifest.info.author = textField(root, QStringLiteral("author"), refusals);
    manifest.info.licence = textField(root, QStringLiteral("licence"), refusals);
    // A missing or unreadable time gives an invalid QDateTime and no refusal; only a value that is
    // not a text is refused.
    manifest.info.made =
        QDateTime::fromString(textField(root, QStringLiteral("made"), refusals), Qt::ISODate);
    const QJsonValue items = root.value(QStringLiteral("items"));
    if (!items.isArray()) {
        refusals << damaged(QStringLiteral("no list of items"));
        return manifest;
    }
    // Uppercase digits are refused: sha256Hex gives lowercase, so digests can be compared byte for
    // byte.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    for (const QJsonValue &entry : items.toArray()) {
        // An entry that is not an object or lacks a key gives empty texts here, which the name
        // check or the pattern then refuses.
        const QString path = entry[QStringLiteral("path")].toString();
        const QString sha = entry[QStringLiteral("sha256")].toString();
        if (!isPackItemName(path))
            refusals << damaged(
                QStringLiteral("lists \"%1\", which is not an item of a pack").arg(path.left(200)));
        else if (!hex.match(sha).hasMatch())
            refusals << damaged(QStringLiteral("the checksum of %1 is not a SHA-256").arg(path));
        else if (manifest.sha256.contains(path))
            refusals << damaged(QStringLiteral("lists %1 twice").arg(path));
        else
            manifest.sha256.insert(path, sha.toLatin1());
    }
    return manifest;
}
