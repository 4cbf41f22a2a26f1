/*
 * Brings up the windows that benchmarks throw dice in, and lists the throws as callable commands.
 * Constructing a BenchWindow returns only once the main window is exposed; otherwise the process
 * exits with status 2.
 */
#include "BenchWindow.h"

#include <QCheckBox>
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

void BenchWindow::soundOff() {
    form.findChild<QCheckBox *>(QStringLiteral("CheckBox2"))->setChecked(false);
}

const std::vector<ThrowCommand> &cardThrows() {
    static const std::vector<ThrowCommand> commands = [] {
        std::vector<ThrowCommand> all;
        for (std::size_t i = 0; i < Throws.size(); ++i)
            all.push_back([i](Game &game) { game.throwCard(ThrowId(i)); });
        return all;
    }();
    return commands;
}

const std::vector<ThrowCommand> &dieThrows() {
    static const std::vector<ThrowCommand> commands = [] {
        std::vector<ThrowCommand> all;
        // Slots count from 1, so commands[0] throws slot 1. Capturing by value gives each command
        // its own slot.
        for (int slot = 1; slot <= SlotCount; ++slot)
            all.push_back([slot](Game &game) { game.throwDie(slot); });
        return all;
    }();
    return commands;
}
