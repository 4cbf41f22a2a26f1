// The arithmetic and the running order behind every ratio the benchmarks print:
// quartiles, ratios taken pair by pair, and rounds run in alternating order.

#include "Alternation.h"
#include "Figures.h"

#include <QTest>
#include <stdexcept>
#include <string>

class TestFigures : public QObject {
    Q_OBJECT

private slots:
    void quantiles_data();
    void quantiles();
    void noSamplesIsAnError();
    void ratiosArePairedSampleBySample();
    void unpairedSamplesAreAnError();
    void roundsAlternateTheirOrder_data();
    void roundsAlternateTheirOrder();
    void pairedRatioCancelsALoadStep();
};

void TestFigures::quantiles_data() {
    QTest::addColumn<std::vector<double>>("samples");
    QTest::addColumn<double>("median");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::newRow("one sample") << std::vector<double>{7} << 7.0 << 7.0 << 7.0;
    QTest::newRow("five, unsorted") << std::vector<double>{5, 1, 4, 2, 3} << 3.0 << 2.0 << 4.0;
    // Positions 0.75 and 2.25 of 0..3: interpolated between neighbours.
    QTest::newRow("four") << std::vector<double>{10, 20, 30, 40} << 25.0 << 17.5 << 32.5;
    QTest::newRow("an outlier moves neither quartile")
        << std::vector<double>{1.00, 1.01, 1.02, 1.03, 9.0} << 1.02 << 1.01 << 1.03;
}

void TestFigures::quantiles() {
    QFETCH(std::vector<double>, samples);
    QFETCH(double, median);
    QFETCH(double, lower);
    QFETCH(double, upper);
    const Spread spread = spreadOf(samples);
    QCOMPARE(spread.median, median);
    QCOMPARE(spread.lowerQuartile, lower);
    QCOMPARE(spread.upperQuartile, upper);
    QCOMPARE(spread.iqr(), upper - lower);
}

void TestFigures::noSamplesIsAnError() {
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, spreadOf({}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, quantile({}, 0.5));
}

void TestFigures::ratiosArePairedSampleBySample() {
    const std::vector<double> ratios = pairRatios({10, 30, 8}, {5, 10, 8});
    QCOMPARE(ratios, (std::vector<double>{2, 3, 1}));
    QCOMPARE(dividedBy({10, 30}, 5), (std::vector<double>{2, 6}));
}

void TestFigures::unpairedSamplesAreAnError() {
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, pairRatios({1, 2, 3}, {1, 2}));
}

void TestFigures::roundsAlternateTheirOrder_data() {
    QTest::addColumn<int>("sides");
    QTest::addColumn<int>("warmUp");
    QTest::addColumn<std::string>("order");
    QTest::newRow("pair") << 2 << 0 << std::string("ab ba ab");
    QTest::newRow("pair after a warm-up round") << 2 << 1 << std::string("ab ba ab ba");
    QTest::newRow("four programs") << 4 << 0 << std::string("abcd dcba abcd");
}

// Three kept rounds of `sides` sides: each side runs once a round, every other
// round backwards, and the warm-up rounds run first but are not kept.
void TestFigures::roundsAlternateTheirOrder() {
    QFETCH(int, sides);
    QFETCH(int, warmUp);
    QFETCH(std::string, order);
    std::vector<int> ran;
    std::vector<std::function<int()>> functions;
    for (int side = 0; side < sides; ++side)
        functions.emplace_back([&ran, side] {
            ran.push_back(side);
            return int(ran.size()) - 1; // which run this was
        });
    const auto samples = alternate<int>(3, functions, warmUp);

    std::string written; // the order, one word a round
    for (std::size_t i = 0; i < ran.size(); ++i) {
        if (i > 0 && i % std::size_t(sides) == 0)
            written += ' ';
        written += char('a' + ran[i]);
    }
    QCOMPARE(written, order);
    QCOMPARE(samples.size(), std::size_t(sides));
    for (const std::vector<int> &side : samples) {
        QCOMPARE(side.size(), std::size_t(3));
        QVERIFY(side.front() >= warmUp * sides); // nothing from the warm-up is kept
    }
}

// The machine's load changes from round to round, slowing both sides of a round
// alike: each round's ratio is the same, so their median is exact and their spread
// nothing. Sides timed apart from one another would see different loads.
void TestFigures::pairedRatioCancelsALoadStep() {
    int calls = 0;
    const auto load = [&calls] { return 1.0 + double((calls++ / 2) % 3); };
    const PairTimes times = alternatePair(
        20, [&] { return 2.2 * load(); }, [&] { return 2.0 * load(); });
    const Spread paired = spreadOf(pairRatios(times.a, times.b));
    QCOMPARE(paired.median, 1.1);
    QVERIFY2(paired.iqr() < 1e-12, std::to_string(paired.iqr()).c_str());
}

QTEST_APPLESS_MAIN(TestFigures)
#include "tst_figures.moc"
