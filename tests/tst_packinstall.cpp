// Installing a pack as one step: partial packs, undo, a process stopped at
// every step of the swap, and the command line's answers.
#include "DataHome.h"
#include "PackArchive.h"
#include "PackInstall.h"
#include "PackMaker.h"
#include "PlatformError.h"
#include "ProgramRun.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString Program = QStringLiteral(KRAVIX_PROGRAM);

QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Whether `folder` holds exactly `items`, byte for byte, and nothing else.
bool holdsExactly(const QString &folder, const QMap<QString, QByteArray> &items) {
    QStringList files;
    for (const QString &path : treeState(folder).keys())
        if (QFileInfo(path).isFile())
            files << QDir(folder).relativeFilePath(path);
    files.sort();
    if (files != QStringList(items.keys()))
        return false;
    for (auto item = items.cbegin(); item != items.cend(); ++item)
        if (bytesOf(folder + "/" + item.key()) != item.value())
            return false;
    return true;
}
} // namespace

class PackInstallTest : public QObject {
    Q_OBJECT

private slots:
    void partialPackReplacesOnlyItsItems();
    void firstInstallMakesThePackFromTheBase();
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
    PackInstall(pack).install(partial, QString());

    auto expected = old;
    expected.insert(partial.items);
    QVERIFY(holdsExactly(pack, expected));
    QVERIFY(holdsExactly(pack + ".previous", old));
    QVERIFY(!QFileInfo::exists(pack + ".new"));
}

void PackInstallTest::firstInstallMakesThePackFromTheBase() {
    QTemporaryDir root;
    const auto base = testItems(1), fresh = testItems(2);
    writeItems(root.filePath("sample"), base);
    PackContents partial;
    partial.items.insert("wav/keen.wav", fresh.value("wav/keen.wav"));
    PackInstall(root.filePath("own")).install(partial, root.filePath("sample"));
    auto expected = base;
    expected.insert("wav/keen.wav", fresh.value("wav/keen.wav"));
    QVERIFY(holdsExactly(root.filePath("own"), expected));
    QVERIFY(!PackInstall(root.filePath("own")).canUndo()); // there was nothing before
}

// Undo brings the replaced pack back, and undoing that brings the install back.
void PackInstallTest::undoBringsBackTheReplacedPack() {
    QTemporaryDir root;
    const QString pack = root.filePath("kravix-dice");
    writeItems(pack, testItems(1));
    PackContents contents;
    contents.items = testItems(2);
    const PackInstall install(pack);
    install.install(contents, QString());
    QVERIFY(install.canUndo());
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
    contents.items.insert("wav/imp2.wav", "RIFF....WAVE but nothing else");
    try {
        PackInstall(pack).install(contents, QString());
        QFAIL("the install went through");
    } catch (const PlatformError &error) {
        QVERIFY2(error.message().startsWith("wav/imp2.wav: "), qPrintable(error.message()));
    }
    QVERIFY(holdsExactly(pack, testItems(1)));
    const QStringList left =
        QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QCOMPARE(left, QStringList{"kravix-dice"});
}

void PackInstallTest::stoppedInstallLeavesOnePackWhole_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("newPack"); // whole new pack afterwards, else the old one
    QTest::newRow("checked, before the mark") << "checked" << false;
    QTest::newRow("marked ready, nothing renamed") << "ready" << true;
    QTest::newRow("older kept pack set aside") << "discarded" << true;
    QTest::newRow("old pack kept, no pack in place") << "kept" << true;
    QTest::newRow("new pack in place, not cleaned") << "swapped" << true;
}

// The real program is stopped at each step of an install (as a kill would
// stop it); the recovery that runs at the next start leaves one whole pack.
void PackInstallTest::stoppedInstallLeavesOnePackWhole() {
    QFETCH(QString, step);
    QFETCH(bool, newPack);
    QTemporaryDir root;
    const QString data = root.filePath("data"), pack = ownPackUnder(data);
    writeItems(pack, testItems(1));
    writeItems(pack + ".previous", testItems(0));
    writeZip(root.filePath("new.kravixdice"), packEntries(testItems(2)));

    const ProgramRun run = runProgram(Program, {"--install-pack", root.filePath("new.kravixdice")},
                                      root.path(), data, step);
    QCOMPARE(run.exitCode, 3); // stopped where asked
    PackInstall(pack).recover();

    QVERIFY(holdsExactly(pack, testItems(newPack ? 2 : 1)));
    QVERIFY(holdsExactly(pack + ".previous", testItems(newPack ? 1 : 0)));
    QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{OwnPackName, OwnPackName + ".previous"}));
}

void PackInstallTest::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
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
    QTest::newRow("no file given") << QStringList{"--check-pack"} << 1 << ""
                                   << "kravix-dice: Missing value after '--check-pack'.";
    QTest::newRow("two commands")
        << QStringList{"--check-pack", "good.kravixdice", "--save-pack", "x.kravixdice"} << 1 << ""
        << "kravix-dice: give one of --check-pack, --install-pack or --save-pack, with one file";
    QTest::newRow("unknown option")
        << QStringList{"--check-pack", "good.kravixdice", "--colour"} << 1 << ""
        << "kravix-dice: Unknown option 'colour'.";
    QTest::newRow("install") << QStringList{"--install-pack", "good.kravixdice"} << 0
                             << "good.kravixdice: installed 66 items into "
                             << "";
    QTest::newRow("save") << QStringList{"--save-pack", "here.kravixdice"} << 0
                          << "here.kravixdice: saved 66 items from "
                          << "";
    QTest::newRow("save where there is no pack")
        << QStringList{"--save-pack", "out.kravixdice"} << 1 << ""
        << "holds no faces (dice/) and no sounds (wav/)";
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
    writeZip(root.filePath("good.kravixdice"), packEntries(testItems(2)));
    if (QTest::currentDataTag() != QLatin1String("save where there is no pack"))
        writeItems(root.path(), testItems(1));
    const ProgramRun run = runProgram(Program, arguments, root.path(), root.filePath("data"));
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.startsWith(out), qPrintable(run.out));
    QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.contains(err), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(PackInstallTest)
#include "tst_packinstall.moc"
