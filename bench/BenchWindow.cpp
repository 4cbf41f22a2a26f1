#include "BenchWindow.h"

#include <QTest>
#include <cstdio>
#include <cstdlib>

BenchWindow::BenchWindow() {
    form.setOverview(&overview);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fputs("the main window was never exposed\n", stderr);
        std::exit(2);
    }
}

const std::vector<ThrowHandler> &cardThrows() {
    static const std::vector<ThrowHandler> handlers = {
#define KRAVIX_BENCH_HANDLER(name) &TForm1::name##Click,
        KRAVIX_ATTACK_BUTTONS(KRAVIX_BENCH_HANDLER)
#undef KRAVIX_BENCH_HANDLER
    };
    return handlers;
}

const std::vector<ThrowHandler> &dieThrows() {
    static const std::vector<ThrowHandler> handlers = {
        &TForm1::YellowDieClick, &TForm1::RedDieClick,    &TForm1::BlueDie1Click,
        &TForm1::BlueDie2Click,  &TForm1::GreenDie1Click, &TForm1::GreenDie2Click};
    return handlers;
}
