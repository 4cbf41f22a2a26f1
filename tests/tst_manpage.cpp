#include "WindowFixture.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace {
// The function keys a manual page names anywhere in its text, "F1 to F6"
// standing for the six.
QSet<QString> functionKeysNamedIn(const QString &path) {
    QFile page(path);
    if (!page.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("cannot read ") + path};
    QString text = QString::fromUtf8(page.readAll());
    QSet<QString> keys;
    static const QRegularExpression range(QStringLiteral(R"(\bF(\d+)\W+to\W+F(\d+)\b)"));
    for (const QRegularExpressionMatch &m : range.globalMatch(text)) {
        for (int key = m.captured(1).toInt(); key <= m.captured(2).toInt(); ++key)
            keys.insert(QStringLiteral("F%1").arg(key));
    }
    text.remove(range);
    static const QRegularExpression single(QStringLiteral(R"(\bF(\d+)\b)"));
    for (const QRegularExpressionMatch &m : single.globalMatch(text))
        keys.insert(m.captured(0));
    return keys;
}

// F1 before F10.
QStringList sorted(const QSet<QString> &set) {
    QStringList list(set.begin(), set.end());
    std::sort(list.begin(), list.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return list;
}
} // namespace

// The manual pages name exactly the keys the program answers to: a key added
// to the program and not to its pages, or a page naming a key that does
// nothing, fails here.
class TestManualPage : public QObject {
    Q_OBJECT
private slots:
    void pagesNameTheProgramsKeys_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("kravix-dice.6") << QStringLiteral(KRAVIX_MANUAL_PAGES "/kravix-dice.6");
        QTest::newRow("kravix-dice-launch.6")
            << QStringLiteral(KRAVIX_MANUAL_PAGES "/kravix-dice-launch.6");
    }
    void pagesNameTheProgramsKeys() {
        QFETCH(QString, page);
        WindowFixture w;
        QSet<QString> programKeys;
        for (const QAction *action : w.form->actions()) {
            if (!action->shortcut().isEmpty())
                programKeys.insert(action->shortcut().toString(QKeySequence::PortableText));
        }
        QVERIFY(!programKeys.isEmpty());
        const QStringList named = sorted(functionKeysNamedIn(page));
        const QStringList answered = sorted(programKeys);
        QVERIFY2(named == answered,
                 qPrintable(QStringLiteral("%1 names the keys %2, the program answers to %3")
                                .arg(page, named.join(u' '), answered.join(u' '))));
    }
};

QTEST_MAIN(TestManualPage)
#include "tst_manpage.moc"
