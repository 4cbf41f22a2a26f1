// Pack files written and read through the pack-file module, and what a player
// is told when it cannot be loaded.
#include "PackFileReader.h"
#include "PackFileWriter.h"
#include "PackMaker.h"
#include "PlatformError.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

class PackModuleTest : public QObject {
    Q_OBJECT

private slots:
    // Without the module, writing throws and reading is refused, each with the
    // loader's reason naming the module; the real one is found after a failure.
    void missingModuleIsRefused() {
        QTemporaryDir missing, broken;
        writeBrokenModule(broken.path(), QStringLiteral("kravix-dice-packfile"));
        PackContents contents;
        contents.info.name = QStringLiteral("two items");
        const auto items = testItems(2);
        for (const char *name : {"dice/blue_side_3.jpg", "wav/keen.wav"})
            contents.items.insert(name, items.value(name));
        const QByteArray bytes = packFileBytes(contents);

        for (const QStringList &folders :
             {QStringList{missing.path()}, QStringList{broken.path()}}) {
            const PackReading reading = readPackBytes(bytes, folders);
            QCOMPARE(reading.refusals.size(), 1);
            QVERIFY2(reading.refusals[0].startsWith(QStringLiteral(
                         "Cannot read the pack: the pack-file module cannot be loaded (")),
                     qPrintable(reading.refusals[0]));
            QVERIFY2(reading.refusals[0].contains(QStringLiteral("kravix-dice-packfile")),
                     qPrintable(reading.refusals[0]));
            QVERIFY(reading.contents.items.isEmpty());
            try {
                packFileBytes(contents, folders);
                QFAIL("written without the module");
            } catch (const PlatformError &error) {
                QVERIFY2(error.message().startsWith(QStringLiteral(
                             "Cannot write the pack: the pack-file module cannot be loaded (")),
                         qPrintable(error.message()));
                QVERIFY2(error.message().contains(QStringLiteral("kravix-dice-packfile")),
                         qPrintable(error.message()));
            }
        }
        const PackReading reading = readPackBytes(bytes);
        QVERIFY2(reading.ok(), qPrintable(reading.refusals.join('\n')));
        QCOMPARE(reading.contents.info.name, QStringLiteral("two items"));
        QCOMPARE(reading.contents.items, contents.items);
    }
};

QTEST_GUILESS_MAIN(PackModuleTest)
#include "tst_packmodule.moc"
