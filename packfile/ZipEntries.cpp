#include "ZipEntries.h"

#include "SizeText.h"
#include "ZipSource.h"

#include <QScopeGuard>

namespace {
constexpr quint32 UnixTypeMask = 0170000; // S_IFMT in the external attributes' high half
constexpr quint32 UnixRegular = 0100000;
constexpr quint32 UnixLink = 0120000;
constexpr quint32 UnixFolder = 0040000;
constexpr quint32 DosFolder = 0x10;

// An entry's name as shown in a refusal: control characters escaped, cut short.
QString shown(const QString &name) {
    QString out;
    for (const QChar c : name.left(200))
        out += c.unicode() < 0x20 || c.unicode() == 0x7f
                   ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                   : QString(c);
    return name.isEmpty() ? QStringLiteral("(an entry without a name)") : out;
}

// Why libzip could not read the archive, in words that follow "not a pack: ".
QString unreadable(int code, const QString &why) {
    switch (code) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("it is not a zip file");
    case ZIP_ER_EXISTS:
        return QStringLiteral("two entries have the same name");
    case ZIP_ER_MEMORY:
        return QStringLiteral("there is not enough memory to read it");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("it is one part of a zip split over several files");
    default:
        return QStringLiteral("the zip file is damaged (%1)").arg(why);
    }
}

// Why an entry is not a plain file the program can unpack, or an empty string.
QString kindFault(zip_t *archive, zip_uint64_t index, const zip_stat_t &stat) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return QStringLiteral("cannot be read (%1)").arg(zip_strerror(archive));
    const quint32 type = (attributes >> 16) & UnixTypeMask;
    if (system == ZIP_OPSYS_UNIX && type == UnixLink)
        return QStringLiteral("is a symbolic link");
    if ((system == ZIP_OPSYS_UNIX && type == UnixFolder) || (attributes & DosFolder) ||
        QString::fromUtf8(stat.name).endsWith(QLatin1Char('/')))
        return QStringLiteral("is a folder");
    if (system == ZIP_OPSYS_UNIX && type != 0 && type != UnixRegular)
        return QStringLiteral("is not a regular file");
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        return QStringLiteral("is encrypted");
    if (!(stat.valid & ZIP_STAT_COMP_METHOD) ||
        (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE))
        return QStringLiteral("is compressed with method %1; a pack uses only stored and deflated "
                              "entries")
            .arg(stat.comp_method);
    return {};
}

// Unpacks one entry into `bytes`, counting what libzip actually produces and
// stopping at the first byte over a bound. Returns why it stopped, or an empty string.
QString unpack(zip_t *archive, zip_uint64_t index, const zip_stat_t &stat, qint64 entryLimit,
               qint64 packLeft, const ZipLimits &limits, QByteArray &bytes) {
    zip_file_t *file = zip_fopen_index(archive, index, 0);
    if (!file)
        return QStringLiteral("cannot be read (%1)").arg(zip_strerror(archive));
    auto close = qScopeGuard([&] { zip_fclose(file); });
    const qint64 packed = (stat.valid & ZIP_STAT_COMP_SIZE) ? qint64(stat.comp_size) : 0;
    const qint64 declared = (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : -1;
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0)
            return QStringLiteral("is damaged (%1)").arg(zip_file_strerror(file));
        if (got == 0)
            return bytes.size() == declared
                       ? QString()
                       : QStringLiteral("is damaged: it declares %1 bytes and unpacks to %2")
                             .arg(declared)
                             .arg(bytes.size());
        const qint64 total = bytes.size() + got;
        if (total > declared)
            return QStringLiteral("is damaged: it unpacks to more than the %1 bytes it declares")
                .arg(declared);
        if (total > entryLimit)
            return QStringLiteral("unpacks to more than %1, the most it may hold")
                .arg(sizeText(entryLimit));
        if (total > packLeft)
            return QStringLiteral("makes the pack unpack to more than %1")
                .arg(sizeText(limits.packBytes));
        if (total > packed * limits.expansion)
            return QStringLiteral("expands more than %1 times").arg(limits.expansion);
        bytes.append(buffer, qsizetype(got));
    }
}
} // namespace

ZipEntries ZipEntries::read(const QByteArray &file, const ZipLimits &limits) {
    ZipEntries entries;
    ZipSource source(file);
    QString why;
    int code = ZIP_ER_OK;
    // ZIP_CHECKCONS checks every local header against the central directory.
    // It refuses names that come twice without saying which: those are looked
    // for by name below, in the archive opened without it. It also refuses
    // what Info-ZIP writes when it streams (a data descriptor, and the sizes in
    // the local header all the same), which the ZIP format allows: each entry
    // is still read as the central directory describes it, its checksum checked
    // by libzip, and the bytes it is read from checked against every other's.
    zip_t *archive = source.open(ZIP_CHECKCONS, why, code);
    if (!archive && (code == ZIP_ER_EXISTS || code == ZIP_ER_INCONS)) {
        int ignored = ZIP_ER_OK;
        archive = source.open(0, why, ignored);
    }
    if (!archive) {
        entries.m_refusals << QStringLiteral("not a pack: %1").arg(unreadable(code, why));
        return entries;
    }
    auto discard = qScopeGuard([&] { zip_discard(archive); });
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count > limits.entries) {
        entries.m_refusals << QStringLiteral("not a pack: it holds %1 entries, more than a pack "
                                             "may hold (%2)")
                                  .arg(count)
                                  .arg(limits.entries);
        return entries;
    }
    entries.m_examined = true;
    QSet<QString> folded; // names as compared whatever their case
    QList<std::pair<ZipSource::Span, QString>> spans;
    qint64 unpacked = 0;
    for (zip_uint64_t index = 0; index < zip_uint64_t(count); ++index) {
        const char *raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        const auto bound = limits.entryBytes.constFind(name);
        zip_stat_t stat;
        QString fault;
        if (limits.folders.contains(name) && !folded.contains(name.toCaseFolded())) {
            folded.insert(name.toCaseFolded());
            entries.m_names.insert(name);
            // A folder the items lie in, which many zip tools add: nothing to unpack.
            const bool empty = zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &stat) == 0 &&
                               (stat.valid & ZIP_STAT_SIZE) && stat.size == 0;
            if (!empty)
                entries.m_refusals << QStringLiteral("%1: is a folder that holds bytes of its own")
                                          .arg(shown(name));
            continue;
        }
        if (folded.contains(name.toCaseFolded()))
            fault = QStringLiteral("is there twice (names are compared whatever their case)");
        else if (bound == limits.entryBytes.cend())
            fault = QStringLiteral("is not a name a pack holds");
        else if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &stat) != 0)
            fault = QStringLiteral("cannot be read (%1)").arg(zip_strerror(archive));
        else
            fault = kindFault(archive, index, stat);
        folded.insert(name.toCaseFolded());
        entries.m_names.insert(name);
        ZipEntry entry{name, qint64(index), false, {}};
        if (fault.isEmpty()) {
            entry.compressed = stat.comp_method != ZIP_CM_STORE;
            source.takeSpan();
            fault = unpack(archive, index, stat, *bound, limits.packBytes - unpacked, limits,
                           entry.bytes);
            spans.append({source.takeSpan(), name});
        }
        if (!fault.isEmpty()) {
            entries.m_refusals << QStringLiteral("%1: %2").arg(shown(name), fault);
            continue;
        }
        unpacked += entry.bytes.size();
        entries.m_entries.append(std::move(entry));
    }
    if (code == ZIP_ER_EXISTS && entries.m_refusals.isEmpty())
        entries.m_refusals << QStringLiteral("not a pack: %1").arg(unreadable(code, why));
    for (qsizetype a = 0; a < spans.size(); ++a)
        for (qsizetype b = a + 1; b < spans.size(); ++b)
            if (spans[a].first.meets(spans[b].first))
                entries.m_refusals << QStringLiteral("%1: overlaps %2 in the file")
                                          .arg(shown(spans[b].second), shown(spans[a].second));
    return entries;
}
