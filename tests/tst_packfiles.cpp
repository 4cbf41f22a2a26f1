// Pack files read by the real program: hostile packs, each refused by name with
// nothing written anywhere, and well-made ones that round-trip byte for byte.
#include "DataHome.h"
#include "PackFileReader.h"
#include "PackFileWriter.h"
#include "PackMaker.h"
#include "ProgramRun.h"
#include "WavWriter.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using MakePack = std::function<QByteArray()>;
// Lets QtTest keep a builder in a data column and QFETCH take it back. A row stores the function
// rather than the archive, so the packs of many megabytes are made one at a time, when their row
// runs.
Q_DECLARE_METATYPE(MakePack)

namespace {
const QString Program = QStringLiteral(KRAVIX_PROGRAM);
const QByteArray Face1 = "dice/red_side_1.jpg";
const QByteArray Sound = "wav/keen.wav";

// Bytes that deflate about thirty times: a varying byte, then 99 zeros.
QByteArray compressible(qsizetype size) {
    QByteArray bytes(size, '\0');
    // Steps through the multiples of 37 cut to one byte: 0, 37, 74 and so on, with 259 stored as 3
    // at offset 700. The variation keeps the ratio well below the 200 times a pack may expand, so
    // rows built on this meet a size limit and not the ratio limit.
    for (qsizetype i = 0; i < size; i += 100)
        bytes[i] = char((i / 100) * 37);
    return bytes;
}

// A fresh list on each call, so a row may change it freely. Rows rely on its order: entry 0 is
// "mimetype" and entry 1 is "manifest.json".
QList<TestZipEntry> wellMade() {
    return packEntries(testItems(2));
}

// A well-made pack whose entry `name` holds `bytes` instead, listed in the manifest as it is.
QByteArray withItem(const QByteArray &name, const QByteArray &bytes, bool deflate = false) {
    QMap<QString, QByteArray> items = testItems(2);
    // Replaced before the entries are made, so the manifest's checksum agrees with the new bytes
    // and the refusal has to come from what the bytes are.
    items.insert(QString::fromUtf8(name), bytes);
    QList<TestZipEntry> entries = packEntries(items);
    for (TestZipEntry &entry : entries)
        if (entry.name == name)
            entry.deflate = deflate;
    return zipOf(entries);
}

// The extra entry joins after the manifest was made, so the manifest does not list it.
QByteArray withExtra(const TestZipEntry &extra) {
    QList<TestZipEntry> entries = wellMade();
    entries.append(extra);
    return zipOf(entries);
}

// The first of `items` that `folder` does not hold byte for byte, with why, or
// an empty string.
QString firstDifference(const QString &folder, const QMap<QString, QByteArray> &items) {
    // The map is walked in key order, so the answer is the first by name. Files in the folder that
    // `items` does not list are not looked at.
    for (auto item = items.cbegin(); item != items.cend(); ++item) {
        QFile installed(folder + "/" + item.key());
        // A file that exists but cannot be opened is reported as missing too.
        if (!installed.open(QIODevice::ReadOnly))
            return item.key() + ": missing";
        if (installed.readAll() != item.value())
            return item.key() + ": other bytes";
    }
    return {};
}

// Changes the finished archive, for states that cannot be asked for through the entry list. The
// offsets are found before `edit` runs, so an edit must overwrite bytes in place and keep the
// length.
QByteArray editedCentral(const QByteArray &name,
                         const std::function<void(QByteArray &, ZipHeaders)> &edit) {
    QByteArray zip = zipOf(wellMade());
    edit(zip, findHeaders(zip, name));
    return zip;
}
} // namespace

// Works at two levels: most tests start the real program and look at its exit code, its error
// output and the files it leaves, while the exact wording of refusals is checked by calling
// readPackBytes in this process. Each slot ending in _data supplies the rows of the slot with the
// same name.
class PackFilesTest : public QObject {
    Q_OBJECT

private slots:
    void hostilePackRefusedByName_data();
    void hostilePackRefusedByName();
    void savedPackStartsAsDesktopsRecogniseIt();
    void savedThenInstalledGivesEqualBytes();
    void packsOfEveryZipToolInstall_data();
    void packsOfEveryZipToolInstall();
    void refusalsNameOnlyTrueReasons_data();
    void refusalsNameOnlyTrueReasons();
};

void PackFilesTest::hostilePackRefusedByName_data() {
    QTest::addColumn<MakePack>("make");
    // Looked for as a part of the error output, so further refusals beside it do not fail a row.
    QTest::addColumn<QString>("refusal"); // a line of the refusal, naming the entry

    // Joined to the pack's folder, this name would climb two levels above it.
    QTest::newRow("zip slip") << MakePack([] {
        return withExtra({"../../.bashrc", "echo owned"});
    }) << "../../.bashrc: is not a name a pack holds";
    QTest::newRow("absolute name") << MakePack([] {
        return withExtra({"/tmp/kravix-owned", "x"});
    }) << "/tmp/kravix-owned: is not a name a pack holds";
    // The name holds single backslashes, which separate folders on Windows and are ordinary
    // characters elsewhere.
    QTest::newRow("backslashes") << MakePack([] {
        return withExtra({"dice\\..\\..\\x.jpg", "x"});
    }) << "dice\\..\\..\\x.jpg: is not a name a pack holds";
    QTest::newRow("unexpected name") << MakePack([] {
        return withExtra({"dice/red_side_7.jpg", "x"});
    }) << "dice/red_side_7.jpg: is not a name a pack holds";
    // The name carries a raw escape byte that would start a clear-screen sequence on a terminal.
    // The refusal must spell that byte as the four visible characters \x1b.
    QTest::newRow("control characters") << MakePack([] {
        return withExtra({"wav/\x1b[2Jkeen.wav", "x"});
    }) << "wav/\\x1b[2Jkeen.wav: is not a name a pack holds";
    QTest::newRow("duplicate name") << MakePack([] {
        // libzip writes no second entry of a name: a placeholder of the same length is renamed.
        QByteArray zip = withExtra({"dice/red_side_X.jpg", testFace(Qt::red)});
        const ZipHeaders headers = findHeaders(zip, "dice/red_side_X.jpg");
        // The name follows 46 fixed bytes in the central header and 30 in the local one, and the X
        // is its character 14 counted from zero. Both copies are renamed so that they still agree.
        zip[headers.central + 46 + 14] = '1';
        zip[headers.local + 30 + 14] = '1';
        return zip;
    }) << "dice/red_side_1.jpg: is there twice";
    // Names that differ in case count as the same, since a file system that ignores case would put
    // both in one file. The refusal keeps the spelling found in the archive.
    QTest::newRow("duplicate differing in case") << MakePack([] {
        return withExtra({"DICE/Red_Side_1.JPG", testFace(Qt::red)});
    }) << "DICE/Red_Side_1.JPG: is there twice";
    QTest::newRow("folder") << MakePack([] {
        QList<TestZipEntry> entries = wellMade();
        // Octal 040000 is the Unix type of a folder and 0755 its permissions. The name has no
        // closing slash, so the mode alone makes it one.
        entries[4].unixMode = 040755;
        return zipOf(entries);
    }) << QStringLiteral("%1: is a folder").arg(QString::fromUtf8(wellMade()[4].name));
    QTest::newRow("symbolic link") << MakePack([] {
        return editedCentral(Face1, [](QByteArray &zip, ZipHeaders at) {
            // The upper byte of "version made by" names the system whose attributes follow. The
            // Unix mode sits in the upper 16 bits of the external attributes at offset 38, hence
            // the shift on the next line.
            poke(zip, at.central + 5, 3, 1);               // made on Unix
            poke(zip, at.central + 38, 0120777u << 16, 4); // a link
        });
    }) << "dice/red_side_1.jpg: is a symbolic link";
    QTest::newRow("encrypted") << MakePack([] {
        // Deflated: a stored entry marked encrypted would be 12 bytes longer than it unpacks
        // to, and newer libzip refuses the whole archive for that before the pack check sees it.
        QByteArray zip = withItem(Face1, testItems(2).value(QString::fromUtf8(Face1)), true);
        const ZipHeaders at = findHeaders(zip, Face1);
        // Bit 0 of the flags marks encryption. It is added to the flags already there, at offset 8
        // in the central header and 6 in the local one, so the two stay alike.
        poke(zip, at.central + 8, peek(zip, at.central + 8, 2) | 1, 2);
        poke(zip, at.local + 6, peek(zip, at.local + 6, 2) | 1, 2);
        return zip;
    }) << "dice/red_side_1.jpg: is encrypted";
    QTest::newRow("unknown compression") << MakePack([] {
        return editedCentral(Face1, [](QByteArray &zip, ZipHeaders at) {
            poke(zip, at.central + 10, 12, 2); // bzip2
            poke(zip, at.local + 8, 12, 2);
        });
    }) << "dice/red_side_1.jpg: is compressed with method 12";
    // One byte past the limit: 134,217,728 + 1. Deflated, so the file itself stays small.
    QTest::newRow("face over 128 MiB")
        << MakePack([] { return withItem(Face1, compressible((128 << 20) + 1), true); })
        << "dice/red_side_1.jpg: unpacks to more than 128 MiB, the most it may hold";
    QTest::newRow("sound over 64 MiB")
        << MakePack([] { return withItem(Sound, compressible((64 << 20) + 1), true); })
        << "wav/keen.wav: unpacks to more than 64 MiB, the most it may hold";
    // Each sound is 60 MiB, below the 64 MiB one may hold. Four make 240 MiB and the fifth 300
    // MiB, so the total passes 256 MiB at the last entry, which is the one named.
    QTest::newRow("pack over 256 MiB") << MakePack([] {
        const QByteArray large = compressible(60 << 20);
        QList<TestZipEntry> entries{{"mimetype", "application/x-kravix-dice-pack"}};
        for (const char *name :
             {"wav/imp1.wav", "wav/imp2.wav", "wav/imp3.wav", "wav/imp4.wav", "wav/keen.wav"})
            entries.append({name, large, true});
        return zipOf(entries);
    }) << "wav/keen.wav: makes the pack unpack to more than 256 MiB";
    // 4 MiB is far below the limit for a sound, but plain zeros deflate about a thousand times, so
    // the ratio is what refuses it.
    QTest::newRow("expands over 200 times")
        << MakePack([] { return withItem(Sound, QByteArray(4 << 20, '\0'), true); })
        << "wav/keen.wav: expands more than 200 times";
    QTest::newRow("overlapping entries") << MakePack([] {
        // The first face's data is stretched over the second face's local
        // header and data, as an overlapping-entry bomb does.
        QByteArray zip = zipOf(wellMade());
        const ZipHeaders first = findHeaders(zip, "dice/blue_side_1.jpg");
        const ZipHeaders second = findHeaders(zip, "dice/blue_side_2.jpg");
        // Data starts after the 30 fixed bytes, the name and the extra field, whose lengths are at
        // offsets 26 and 28 of the local header.
        const qsizetype data =
            first.local + 30 + peek(zip, first.local + 26, 2) + peek(zip, first.local + 28, 2);
        // The end of the second face's data, its packed size taken from offset 20 of its central
        // header. Both ends must be worked out before the sizes are overwritten below.
        const qsizetype end = second.local + 30 + peek(zip, second.local + 26, 2) +
                              peek(zip, second.local + 28, 2) + peek(zip, second.central + 20, 4);
        // Size and checksum are made true for the stretched range, so the first face is consistent
        // in itself and the overlap is what remains to be found.
        const quint32 size = quint32(end - data), crc = crc32Of(zip.mid(data, size));
        // The checksum, packed size and unpacked size lie in a row, four bytes each, from offset
        // 16 in the central header and 14 in the local one. The entry is stored, so both sizes are
        // equal.
        for (auto [header, crcAt] : {std::pair{first.central, 16}, std::pair{first.local, 14}}) {
            poke(zip, header + crcAt, crc, 4);
            poke(zip, header + crcAt + 4, size, 4);
            poke(zip, header + crcAt + 8, size, 4);
        }
        return zip;
    }) << "dice/blue_side_2.jpg: overlaps dice/blue_side_1.jpg in the file";
    // Both headers declare 16 unpacked bytes, while a WAV header alone takes 44, so the deflated
    // data yields more than was promised.
    QTest::newRow("declared size a lie") << MakePack([] {
        QByteArray zip = withItem(Sound, testSound(440), true);
        const ZipHeaders at = findHeaders(zip, Sound);
        poke(zip, at.central + 24, 16, 4);
        poke(zip, at.local + 22, 16, 4);
        return zip;
    }) << "wav/keen.wav: is damaged";
    QTest::newRow("newer format") << MakePack([] {
        QList<TestZipEntry> entries = wellMade();
        entries[1].bytes = testManifest(testItems(2), 2);
        return zipOf(entries);
    }) << "manifest.json: made by a newer version";
    // Cutting the last 40 bytes leaves JSON without its end. The archive is built afterwards, so
    // the zip around it is sound.
    QTest::newRow("damaged manifest") << MakePack([] {
        QList<TestZipEntry> entries = wellMade();
        entries[1].bytes.chop(40);
        return zipOf(entries);
    }) << "manifest.json: damaged";
    // The face changes after the manifest was made from the old one. It is still a picture that
    // decodes, and the zip's own checksum fits it, so comparing with the manifest is what catches
    // it.
    QTest::newRow("checksum mismatch") << MakePack([] {
        QList<TestZipEntry> entries = wellMade();
        for (TestZipEntry &entry : entries)
            if (entry.name == Face1)
                entry.bytes = testFace(Qt::cyan);
        return zipOf(entries);
    }) << "dice/red_side_1.jpg: its checksum does not match manifest.json";
    // Starts with the signature of a JPEG and goes on as text, so looking at the first bytes is
    // not enough to refuse it.
    QTest::newRow("face that does not decode")
        << MakePack([] { return withItem(Face1, QByteArray("\xff\xd8\xff\xe0 not a picture")); })
        << "dice/red_side_1.jpg: is not a face the program can show";
    QTest::newRow("sound that is no WAV")
        << MakePack([] { return withItem(Sound, QByteArray("ID3 an mp3 perhaps")); })
        << "wav/keen.wav: is not a WAV file";
    // Left stored: two million equal samples would deflate so well that the expansion limit could
    // refuse them instead.
    QTest::newRow("sound longer than the program plays") << MakePack([] {
        // 250 s at 8 kHz: 4 MB on disk, over the samples it would take on the device.
        return withItem(Sound, monoPcm16Wav(std::vector<std::int16_t>(2'000'000, 1), 8000));
    }) << "wav/keen.wav: is longer than the program plays";
    QTest::newRow("mimetype of another kind")
        << MakePack([] {
               QList<TestZipEntry> entries = wellMade();
               entries[0].bytes = "application/epub+zip";
               return zipOf(entries);
           })
        << "mimetype: not a pack: it must hold an entry \"mimetype\" that says "
           "\"application/x-kravix-dice-pack\"";
    QTest::newRow("listed but missing") << MakePack([] {
        QList<TestZipEntry> entries = wellMade();
        // Taken out after the manifest was made, so the manifest still lists it.
        entries.removeIf([](const TestZipEntry &entry) { return entry.name == Sound; });
        return zipOf(entries);
    }) << "manifest.json: lists wav/keen.wav, which the pack does not hold";
    QTest::newRow("not a zip") << MakePack([] { return QByteArray(5000, 'A'); })
                               << "not a pack: it is not a zip file";
}

// Every hostile pack is refused by --check-pack and --install-pack, naming the
// entry; afterwards the player's pack is byte for byte as it was and nothing
// new exists anywhere under the test's folder.
void PackFilesTest::hostilePackRefusedByName() {
    QFETCH(MakePack, make);
    QFETCH(QString, refusal);
    QTemporaryDir root;
    const QString data = root.filePath("data"), work = root.filePath("work");
    // The player's pack is made from set 1 and the hostile ones mostly from set 2, so an item
    // installed by mistake would show as changed bytes.
    writeItems(ownPackUnder(data), testItems(1));
    QDir().mkpath(work);
    const QString pack = root.filePath("hostile.kravixdice");
    QFile file(pack);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(make());
    file.close();
    // Taken once the hostile file is written and closed, so that the snapshot includes it and any
    // later difference comes from the two runs.
    const auto before = treeState(root.path());

    const ProgramRun check = runProgram(Program, {"--check-pack", pack}, work, data);
    QCOMPARE(check.exitCode, 1);
    // The two spaces are the indent the program puts before each refusal, so the text must stand
    // at the start of its line.
    QVERIFY2(check.err.contains("  " + refusal), qPrintable(check.err));
    const ProgramRun install = runProgram(Program, {"--install-pack", pack}, work, data);
    QCOMPARE(install.exitCode, 1);
    QVERIFY2(install.err.contains("nothing installed") && install.err.contains("  " + refusal),
             qPrintable(install.err));
    QCOMPARE(treeState(root.path()), before);
}

// The first bytes are what the shared MIME database looks for: a local header,
// "mimetype" at 30, the type at 38; the preview shows the faces in rows.
void PackFilesTest::savedPackStartsAsDesktopsRecogniseIt() {
    QTemporaryDir root;
    const auto items = testItems(1);
    // The folder is also the program's working directory below, which makes these items the pack
    // that gets saved.
    writeItems(root.path(), items);
    const ProgramRun save = runProgram(Program, {"--save-pack", "my.kravixdice", "--author", "Me"},
                                       root.path(), root.filePath("data"));
    QCOMPARE(save.exitCode, 0);
    QFile file(root.filePath("my.kravixdice"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.left(4), QByteArray("PK\3\4"));
    // Finding the type at 38, right after the 30 fixed bytes and the 8 of the name, also shows
    // that this entry has no extra field and is stored, not deflated.
    QCOMPARE(bytes.mid(30, 8), QByteArray("mimetype"));
    QCOMPARE(bytes.mid(38, 30), QByteArray("application/x-kravix-dice-pack"));

    const PackReading reading = readPackBytes(bytes);
    QVERIFY2(reading.ok(), qPrintable(reading.refusals.join('\n')));
    // No name was given on the command line, so it comes from the file name without its ending.
    QCOMPARE(reading.contents.info.name, QString("my"));
    QCOMPARE(reading.contents.info.author, QString("Me"));
    const QImage preview = QImage::fromData(reading.contents.previewPng, "PNG");
    // Six columns and four rows of 48 pixel cells: 6 * 48 = 288 and 4 * 48 = 192.
    QCOMPARE(preview.size(), QSize(288, 192));
    // Row 2 is red, column 4 face 4: the centre of its cell has that face's colour.
    const QImage face = QImage::fromData(items.value("dice/red_side_4.jpg"), "JPEG");
    // Counted from zero, that is column 3 and row 1, so the point read is (168, 72).
    const QColor want = face.pixelColor(16, 16), got = preview.pixelColor(3 * 48 + 24, 1 * 48 + 24);
    // JPEG coding and scaling shift colours a little, so each channel may be off by up to 11.
    QVERIFY2(qAbs(want.red() - got.red()) < 12 && qAbs(want.green() - got.green()) < 12 &&
                 qAbs(want.blue() - got.blue()) < 12,
             qPrintable(QString("%1 against %2").arg(got.name(), want.name())));
}

// Saved in one folder, installed into a fresh account: every item, byte for byte.
void PackFilesTest::savedThenInstalledGivesEqualBytes() {
    QTemporaryDir root;
    const auto items = testItems(3);
    writeItems(root.filePath("maker"), items);
    QCOMPARE(runProgram(Program, {"--save-pack", root.filePath("shared.kravixdice")},
                        root.filePath("maker"), root.filePath("unused"))
                 .exitCode,
             0);
    // An empty working folder and an unused data folder, so the items found afterwards can have
    // come from the shared file alone.
    QDir().mkpath(root.filePath("elsewhere"));
    const ProgramRun install =
        runProgram(Program, {"--install-pack", root.filePath("shared.kravixdice")},
                   root.filePath("elsewhere"), root.filePath("fresh"));
    QVERIFY2(install.exitCode == 0, qPrintable(install.err));
    const QString differing = firstDifference(ownPackUnder(root.filePath("fresh")), items);
    QVERIFY2(differing.isEmpty(), qPrintable(differing));
}

void PackFilesTest::packsOfEveryZipToolInstall_data() {
    QTest::addColumn<QString>("tool");        // the program that must be there
    QTest::addColumn<QStringList>("command"); // run in the folder of the pack's files
    // Each writes "mimetype" first and stored, then the rest, into ../pack.kravixdice.
    const QString python =
        "import sys, zipfile\n"
        "big = sys.argv[1] == 'zip64'\n"
        "with zipfile.ZipFile('../pack.kravixdice', 'w') as z:\n"
        "    for i, name in enumerate(sys.argv[2:]):\n"
        "        kind = zipfile.ZIP_STORED if i == 0 else zipfile.ZIP_DEFLATED\n"
        "        info = zipfile.ZipInfo(name, (2026, 1, 2, 3, 4, 6))\n"
        "        info.compress_type = kind\n"
        "        with open(name, 'rb') as f, z.open(info, 'w', force_zip64=big) as out:\n"
        "            out.write(f.read())\n";
    // The shell expands this when the command runs, in the pack's folder. The files are sorted to
    // give the same order on every machine.
    const QString files = "mimetype manifest.json $(find dice wav -type f | sort)";
    // Two calls, because "mimetype" must be stored while the rest is deflated. The second adds to
    // the archive of the first, and -D leaves out folder entries.
    QTest::newRow("Info-ZIP") << "zip"
                              << QStringList{
                                     "sh", "-c",
                                     "zip -q -X -0 ../pack.kravixdice mimetype && "
                                     "zip -q -X -r -D ../pack.kravixdice manifest.json dice wav"};
    // The pipe cannot be rewound, so zip is unable to fill in sizes in the local headers and
    // writes them after each entry's data.
    QTest::newRow("Info-ZIP streaming, data descriptors")
        << "zip"
        << QStringList{"sh", "-c",
                       "zip -q -X -0 -r -D - mimetype manifest.json dice wav | cat > "
                       "../pack.kravixdice"};
    // sh takes the argument after its command as $0, which passes the script on without quoting it
    // again. Python then sees "plain" as argv[1] and the file names from argv[2].
    QTest::newRow("Python zipfile")
        << "python3" << QStringList{"sh", "-c", "python3 -c \"$0\" plain " + files, python};
    // Forces zip64 records although the files are small, so the reader meets them without a file
    // of 4 GiB.
    QTest::newRow("Python zipfile, zip64")
        << "python3" << QStringList{"sh", "-c", "python3 -c \"$0\" zip64 " + files, python};
    // 7-Zip sorts its entries: "mimetype" does not come first.
    const QString sevenZip = QStandardPaths::findExecutable("7z").isEmpty() ? "7zz" : "7z";
    QTest::newRow("7-Zip, sorted, with folder entries")
        << sevenZip
        << QStringList{
               sevenZip,        "a",    "-tzip", "-bd", "-bso0", "../pack.kravixdice", "mimetype",
               "manifest.json", "dice", "wav"};
    QTest::newRow("bsdtar, with folder entries")
        << "bsdtar"
        << QStringList{
               "bsdtar", "--format",           "zip",      "--options",     "zip:compression=store",
               "-cf",    "../pack.kravixdice", "mimetype", "manifest.json", "dice",
               "wav"};
}

// A pack written by any zip tool a pack maker may use installs, whether it
// streams with data descriptors, writes zip64 records or adds the folders.
void PackFilesTest::packsOfEveryZipToolInstall() {
    QFETCH(QString, tool);
    QFETCH(QStringList, command);
    // A missing tool skips its row and does not fail it. When neither 7-Zip name is found, the row
    // asks for 7zz and is skipped here.
    if (QStandardPaths::findExecutable(tool).isEmpty())
        QSKIP(qPrintable(tool + " is not installed (scripts/install-deps.sh installs it)"));
    QTemporaryDir root;
    const QString files = root.filePath("files");
    const auto items = testItems(2);
    writeItems(files, items);
    QFile mimetype(files + "/mimetype"), manifest(files + "/manifest.json");
    QVERIFY(mimetype.open(QIODevice::WriteOnly) && manifest.open(QIODevice::WriteOnly));
    mimetype.write("application/x-kravix-dice-pack");
    manifest.write(testManifest(items));
    // Closed before the tool starts, so that buffered bytes are on disk when it reads them.
    mimetype.close();
    manifest.close();
    QProcess zipper;
    zipper.setWorkingDirectory(files);
    zipper.start(command.first(), command.mid(1));
    // Also false when the tool cannot be started or is still running after 60 seconds.
    QVERIFY(zipper.waitForFinished(60000));
    QVERIFY2(zipper.exitCode() == 0, zipper.readAllStandardError().constData());

    const QString pack = root.filePath("pack.kravixdice");
    const ProgramRun install =
        runProgram(Program, {"--install-pack", pack}, root.path(), root.filePath("data"));
    QVERIFY2(install.exitCode == 0, qPrintable(install.err));
    const QString differing = firstDifference(ownPackUnder(root.filePath("data")), items);
    QVERIFY2(differing.isEmpty(), qPrintable(differing));
}

void PackFilesTest::refusalsNameOnlyTrueReasons_data() {
    QTest::addColumn<MakePack>("make");
    QTest::addColumn<QStringList>("refusals"); // every line, exactly
    QTest::newRow("an empty file")
        << MakePack([] { return QByteArray(); }) << QStringList{"not a pack: the file is empty"};
    // The 50 MiB text is no manifest either, yet the size must be the single reason given, with no
    // line about damage or unlisted items.
    QTest::newRow("a manifest too large") << MakePack([] {
        QList<TestZipEntry> entries = wellMade();
        entries[1].bytes = compressible(50 << 20);
        entries[1].deflate = true;
        return zipOf(entries);
    }) << QStringList{"manifest.json: unpacks to more than 1 MiB, the most it may hold"};
    // "mimetype" and 1001 others make 1002. None of the others is a name a pack holds, but the
    // count is reported once in place of a line for each.
    QTest::newRow("too many entries") << MakePack([] {
        QList<TestZipEntry> entries{{"mimetype", "application/x-kravix-dice-pack"}};
        for (int i = 0; i < 1001; ++i)
            entries.append({"x" + QByteArray::number(i), "x"});
        return zipOf(entries);
    }) << QStringList{"not a pack: it holds 1002 entries, more than a pack may hold (1000)"};
    QTest::newRow("not a zip") << MakePack([] { return QByteArray(5000, 'A'); })
                               << QStringList{"not a pack: it is not a zip file"};
    // Zip tools add empty folder entries, and packs with those install. This one is refused for
    // its 9 bytes of content.
    QTest::newRow("a folder entry with bytes") << MakePack([] {
        return withExtra({"dice/", "not empty"});
    }) << QStringList{"dice/: is a folder that holds bytes of its own"};
}

// When one reason makes the later checks meaningless, the refusal says that
// reason alone, in a player's words.
void PackFilesTest::refusalsNameOnlyTrueReasons() {
    QFETCH(MakePack, make);
    QFETCH(QStringList, refusals);
    // Compares whole lists, so an extra line, a missing one or another order fails.
    QCOMPARE(readPackBytes(make()).refusals, refusals);
}

// Needs no display: QImage decodes pictures without a GUI application.
QTEST_GUILESS_MAIN(PackFilesTest)
#include "tst_packfiles.moc"
