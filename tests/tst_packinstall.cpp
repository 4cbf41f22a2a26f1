// Installing a pack as one step: partial packs, undo, a process stopped at
// every step of the swap, and the command line's answers.
#include "CurrentPack.h"
#include "DataHome.h"
#include "PackFileReader.h"
#include "PackInstall.h"
#include "PackMaker.h"
#include "PlatformError.h"
#include "ProgramRun.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// The macro has to expand to a quoted literal, because QStringLiteral accepts nothing else. The
// same holds for the install driver below.
const QString Program = QStringLiteral(KRAVIX_PROGRAM);
// Takes the name of an install step as its first argument and the program's own arguments after
// it. It exits with 3 once it has stopped at that step.
const QString InstallDriver = QStringLiteral(KRAVIX_INSTALL_DRIVER);

// A file that cannot be opened gives "(missing)" instead of an empty array. Comparing a lost file
// with an empty expected value therefore fails rather than passing by accident.
QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Whether `folder` holds exactly `items`, byte for byte, and nothing else.
bool holdsExactly(const QString &folder, const QMap<QString, QByteArray> &items) {
    // Folders are filtered out and each path is made relative to `folder`, so that the names take
    // the form of the item keys, such as "wav/keen.wav".
    QStringList files;
    for (const QString &path : treeState(folder).keys())
        if (QFileInfo(path).isFile())
            files << QDir(folder).relativeFilePath(path);
    // A QMap hands out its keys in ascending order, so the file list must be sorted the same way
    // before the two lists can be compared as wholes.
    files.sort();
    if (files != QStringList(items.keys()))
        return false;
    // The name lists already match here, so this loop has only the contents left to compare.
    for (auto item = items.cbegin(); item != items.cend(); ++item)
        if (bytesOf(folder + "/" + item.key()) != item.value())
            return false;
    return true;
}
} // namespace

// Each test builds its packs in a QTemporaryDir of its own, so no test depends on another or on
// their order. An install at a path P also uses two neighbours: P.new while the incoming pack is
// prepared and P.previous for the pack it replaced. The tests judge an install by what those
// folders hold afterwards. Some call PackInstall directly, while others start the program or the
// driver as a separate process. Each slot ending in _data feeds rows to the slot of the same name.
class PackInstallTest : public QObject {
    Q_OBJECT

private slots:
    void partialPackReplacesOnlyItsItems();
    void firstInstallFillsFromTheBasesInOrder();
    void windowAndCommandLineMakeTheSameOwnPack();
    void undoBringsBackTheReplacedPack();
    void refusedItemLeavesPackAsItWas();
    void stoppedInstallLeavesOnePackWhole_data();
    void stoppedInstallLeavesOnePackWhole();
    void commandLine_data();
    void commandLine();
};

void PackInstallTest::partialPackReplacesOnlyItsItems() {
    QTemporaryDir root;
    const QString pack = root.filePath("kravix-dice");
    const auto old = testItems(1), fresh = testItems(2);
    writeItems(pack, old);
    PackContents partial;
    partial.items.insert("dice/green_side_6.jpg", fresh.value("dice/green_side_6.jpg"));
    partial.items.insert("wav/bfg2.wav", fresh.value("wav/bfg2.wav"));
    // The list of bases is empty because a pack is already installed: what the partial pack leaves
    // out has to come from that pack.
    PackInstall(pack).install(partial, {});

    auto expected = old;
    // Inserting one map into another overwrites the values of keys already there, so this is the
    // old set with exactly two items exchanged.
    expected.insert(partial.items);
    QVERIFY(holdsExactly(pack, expected));
    // The kept copy must be the whole old pack, not just the two items that were replaced, or an
    // undo could not restore it.
    QVERIFY(holdsExactly(pack + ".previous", old));
    QVERIFY(!QFileInfo::exists(pack + ".new"));
}

// With no pack yet, each item the installed pack lacks comes from the first
// base that holds it: the pack played, then the sample pack.
void PackInstallTest::firstInstallFillsFromTheBasesInOrder() {
    QTemporaryDir root;
    const auto played = testItems(1), sample = testItems(3), fresh = testItems(2);
    QMap<QString, QByteArray> partlyPlayed;
    // wav/keen.wav is also in the partial pack, so it shows that the pack wins over the bases. The
    // other two show that the first base wins over the second.
    for (const char *item : {"dice/red_side_1.jpg", "wav/zombie1.wav", "wav/keen.wav"})
        partlyPlayed.insert(item, played.value(item));
    writeItems(root.filePath("playing"), partlyPlayed);
    writeItems(root.filePath("sample"), sample);
    PackContents partial;
    partial.items.insert("wav/keen.wav", fresh.value("wav/keen.wav"));
    PackInstall(root.filePath("own"))
        .install(partial, {root.filePath("playing"), root.filePath("sample")});
    // Built from the lowest rank upwards: each insert overwrites what a weaker source gave.
    // wav/keen.wav, for example, starts as the sample's and ends as the partial pack's.
    auto expected = sample;
    expected.insert("dice/red_side_1.jpg", played.value("dice/red_side_1.jpg"));
    expected.insert("wav/zombie1.wav", played.value("wav/zombie1.wav"));
    expected.insert("wav/keen.wav", fresh.value("wav/keen.wav"));
    QVERIFY(holdsExactly(root.filePath("own"), expected));
    QVERIFY(!PackInstall(root.filePath("own")).canUndo()); // there was nothing before
}

// A partial pack installed from the window (through the pack's owner) and one
// installed with --install-pack, each where the player has no own pack yet and
// plays from a folder that holds only some items, make the same own pack.
void PackInstallTest::windowAndCommandLineMakeTheSameOwnPack() {
    QTemporaryDir root;
    const QString playing = root.filePath("playing"), sample = QDir::cleanPath(KRAVIX_RUN_DIR);
    const auto played = testItems(1), fresh = testItems(2);
    QMap<QString, QByteArray> partlyPlayed;
    for (const char *item : {"dice/red_side_1.jpg", "wav/zombie1.wav"})
        partlyPlayed.insert(item, played.value(item));
    writeItems(playing, partlyPlayed);
    QMap<QString, QByteArray> partial{
        {"dice/blue_side_2.jpg", fresh.value("dice/blue_side_2.jpg")}};
    const QString file = root.filePath("partial.kravixdice");
    writeZip(file, packEntries(partial));

    // The program starts with `playing` as its working directory and keeps its own pack under
    // "line", apart from the "window" folder used further down.
    const ProgramRun run =
        runProgram(Program, {"--install-pack", file}, playing, root.filePath("line"));
    QCOMPARE(run.exitCode, 0);
    const QString byLine = ownPackUnder(root.filePath("line"));

    // Installing through CurrentPack moves the working directory into the installed pack. It is
    // put back below so that the process does not stay inside a temporary folder that is about to
    // be removed.
    const QString started = QDir::currentPath();
    const QString byWindow = root.filePath("window/kravix-dice");
    CurrentPack pack({playing, sample, byWindow});
    const PackReading reading = readPackFile(file);
    QVERIFY2(reading.ok(), qPrintable(reading.refusals.join('\n')));
    QCOMPARE(pack.install(reading.contents), QDir::toNativeSeparators(byWindow));
    QDir::setCurrent(started);

    // The pack's item, then the pack played's, then the sample pack's.
    QMap<QString, QByteArray> expected;
    // Going through all face and sound names makes `expected` a complete pack, so an item that
    // either way of installing left out shows up as a difference in the name lists.
    for (const QString &item : testFaceNames() + testSoundNames())
        expected.insert(item, partial.contains(item)        ? partial.value(item)
                              : partlyPlayed.contains(item) ? partlyPlayed.value(item)
                                                            : bytesOf(sample + '/' + item));
    QVERIFY(holdsExactly(byLine, expected));
    QVERIFY(holdsExactly(byWindow, expected));
}

// Undo brings the replaced pack back, and undoing that brings the install back.
void PackInstallTest::undoBringsBackTheReplacedPack() {
    QTemporaryDir root;
    const QString pack = root.filePath("kravix-dice");
    writeItems(pack, testItems(1));
    PackContents contents;
    contents.items = testItems(2);
    const PackInstall install(pack);
    install.install(contents, {});
    QVERIFY(install.canUndo());
    // Undo exchanges the two folders. After this call the pack holds set 1 and the kept copy set
    // 2, so the second call has set 2 to bring back.
    install.undo();
    QVERIFY(holdsExactly(pack, testItems(1)));
    QVERIFY(holdsExactly(pack + ".previous", testItems(2)));
    install.undo();
    QVERIFY(holdsExactly(pack, testItems(2)));
}

// An item that fails the program's checks once written stops the install
// before anything is swapped, even when it did not come through a pack file.
void PackInstallTest::refusedItemLeavesPackAsItWas() {
    QTemporaryDir root;
    const QString pack = root.filePath("kravix-dice");
    writeItems(pack, testItems(1));
    PackContents contents;
    contents.items = testItems(2);
    // The text opens with the RIFF and WAVE marks of a sound file but has no sound data after
    // them, so a check of those marks alone would let it through.
    contents.items.insert("wav/imp2.wav", "RIFF....WAVE but nothing else");
    try {
        PackInstall(pack).install(contents, {});
        QFAIL("the install went through");
    } catch (const PlatformError &error) {
        // The message has to open with the item's name, so that the player can tell which of the
        // many files was refused.
        QVERIFY2(error.message().startsWith("wav/imp2.wav: "), qPrintable(error.message()));
    }
    QVERIFY(holdsExactly(pack, testItems(1)));
    // Hidden entries are listed too, so a leftover work folder is noticed whatever its name.
    // Neither a ".new" nor a ".previous" may remain after a refusal.
    const QStringList left =
        QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QCOMPARE(left, QStringList{"kravix-dice"});
}

void PackInstallTest::stoppedInstallLeavesOnePackWhole_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("newPack"); // whole new pack afterwards, else the old one
    // The mark decides which way recovery goes. Stopped before it, the install is dropped and set
    // 1 stays; stopped at it or later, the install is carried through and set 2 ends up in place.
    QTest::newRow("checked, before the mark") << "checked" << false;
    QTest::newRow("marked ready, nothing renamed") << "ready" << true;
    QTest::newRow("older kept pack set aside") << "discarded" << true;
    // The pack's own folder does not exist at this point, so recovery must put the new pack there
    // rather than merely clean up.
    QTest::newRow("old pack kept, no pack in place") << "kept" << true;
    QTest::newRow("new pack in place, not cleaned") << "swapped" << true;
}

// The program's install command is stopped at each step of an install (as a
// kill would stop it); the recovery that runs at the next start leaves one
// whole pack.
void PackInstallTest::stoppedInstallLeavesOnePackWhole() {
    QFETCH(QString, step);
    QFETCH(bool, newPack);
    QTemporaryDir root;
    const QString data = root.filePath("data"), pack = ownPackUnder(data);
    writeItems(pack, testItems(1));
    // The three sets tell three generations apart: 0 was kept from earlier, 1 is installed and 2
    // is arriving. An install carried through must leave 2 with 1 kept, and a dropped one must
    // leave 1 with 0 kept.
    writeItems(pack + ".previous", testItems(0));
    writeZip(root.filePath("new.kravixdice"), packEntries(testItems(2)));

    const ProgramRun run =
        runProgram(InstallDriver, {step, "--install-pack", root.filePath("new.kravixdice")},
                   root.path(), data);
    QCOMPARE(run.exitCode, 3); // stopped where asked
    // Recovery is called directly on the folders the stopped process left behind, so it can rely
    // only on what is on disk.
    PackInstall(pack).recover();

    QVERIFY(holdsExactly(pack, testItems(newPack ? 2 : 1)));
    QVERIFY(holdsExactly(pack + ".previous", testItems(newPack ? 1 : 0)));
    // Nothing but the two packs may be left, neither a work folder nor a mark. The listing is
    // sorted by name, which puts the shorter name first.
    QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{OwnPackName, OwnPackName + ".previous"}));
}

// An empty `out` or `err` means that the stream must stay empty. Otherwise `out` is how the output
// must begin, and `err` is a part that must occur somewhere in the error text.
void PackInstallTest::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // The expected text ends at the first item because only the beginning is compared; the list of
    // items goes on after it.
    QTest::newRow("check a pack")
        << QStringList{"--check-pack", "good.kravixdice"} << 0
        << "good.kravixdice: a pack of 24 faces and 42 sounds\n  name: Test pack\n  author: A "
           "tester\n  licence: CC0-1.0\n  made: 2026-01-02T03:04:05Z\n  dice/blue_side_1.jpg"
        << "";
    QTest::newRow("check a missing file")
        << QStringList{"--check-pack", "missing.kravixdice"} << 1 << ""
        << "missing.kravixdice: refused:\n  Cannot open the pack \"missing.kravixdice\"";
    QTest::newRow("check a folder") << QStringList{"--check-pack", "."} << 1 << ""
                                    << "Cannot open the pack \".\"";
    // A command line the program does not take: the reason, a short usage, status 2.
    const QString usage =
        "\nUsage: kravix-dice [FILE.kravixdice]\n       kravix-dice --check-pack FILE\n";
    QTest::newRow("no file given") << QStringList{"--check-pack"} << 2 << ""
                                   << "kravix-dice: Missing value after '--check-pack'." + usage;
    QTest::newRow("two commands")
        << QStringList{"--check-pack", "good.kravixdice", "--save-pack", "x.kravixdice"} << 2 << ""
        << "kravix-dice: give one of --check-pack, --install-pack or --save-pack, with one file" +
               usage;
    QTest::newRow("unknown option")
        << QStringList{"--check-pack", "good.kravixdice", "--colour"} << 2 << ""
        << "kravix-dice: Unknown option 'colour'." + usage;
    // The option keeps its dashes here, while the row above, where a command is given, expects
    // "colour" without them. The expected texts must keep that difference.
    QTest::newRow("unknown option, no command: no window")
        << QStringList{"--frobnicate"} << 2 << ""
        << "kravix-dice: Unknown option '--frobnicate'." + usage;
    QTest::newRow("unknown option beside a pack file")
        << QStringList{"good.kravixdice", "-x"} << 2 << ""
        << "kravix-dice: Unknown option '-x'." + usage;
    // 24 faces and 42 sounds make the 66 items. The text stops before the folder's name, which
    // changes with each temporary directory.
    QTest::newRow("install") << QStringList{"--install-pack", "good.kravixdice"} << 0
                             << "good.kravixdice: installed 66 items into "
                             << "";
    QTest::newRow("save") << QStringList{"--save-pack", "here.kravixdice"} << 0
                          << "here.kravixdice: saved 66 items from "
                          << "";
    QTest::newRow("save where there is no pack")
        << QStringList{"--save-pack", "out.kravixdice"} << 1 << ""
        << "holds no faces (dice/) and no sounds (wav/)";
    // This row relies on /nonexistent being absent from the machine that runs the tests.
    QTest::newRow("save into a missing folder")
        << QStringList{"--save-pack", "/nonexistent/x.kravixdice"} << 1 << ""
        << "kravix-dice: Cannot write";
}

void PackInstallTest::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QTemporaryDir root;
    // The file holds set 2 and the working directory set 1, and the rows name their files relative
    // to that directory.
    writeZip(root.filePath("good.kravixdice"), packEntries(testItems(2)));
    // This row needs a working directory without items, and it is recognised by its tag. If the
    // row is renamed, this text must change with it.
    if (QTest::currentDataTag() != QLatin1String("save where there is no pack"))
        writeItems(root.path(), testItems(1));
    const ProgramRun run = runProgram(Program, arguments, root.path(), root.filePath("data"));
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.startsWith(out), qPrintable(run.out));
    QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.contains(err), qPrintable(run.err));
}

// No graphical application is created, so the tests run without a display; even the window's way
// of installing is tested through CurrentPack, without a widget.
QTEST_GUILESS_MAIN(PackInstallTest)
#include "tst_packinstall.moc"
