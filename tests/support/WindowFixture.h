#pragma once

#include "AttackArea.h"
#include "CurrentPack.h"
#include "ExpectedTables.h"
#include "FrameClock.h"
#include "Game.h"
#include "StretchImage.h"
#include "TestSupport.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QGroupBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

// The die in `slot`, found by its image control's name.
inline StretchImage *die(const QWidget *form, int slot) {
    return child<StretchImage>(form, ExpectedSlots[slot - 1].image);
}
template <class Owner> StretchImage *die(const std::unique_ptr<Owner> &form, int slot) {
    return die(form.get(), slot);
}

inline QString statusText(const TForm1 &form) {
    return child<QStatusBar>(&form, "StatusBar1")->currentMessage();
}

// The slots whose dice are visible, in slot order.
inline QList<int> visibleSlots(TForm1 &form) {
    QList<int> visible;
    for (int slot = 1; slot <= 6; ++slot)
        if (die(&form, slot)->isVisible())
            visible.append(slot);
    return visible;
}

// The program's two windows over a temporary face folder, the pack played,
// with message boxes, sounds and frame waits recorded instead of shown, played
// or slept, and the clock that seeds the generator fixed. `beforeWindows` may
// change the folder before the windows are made.
struct WindowFixture {
    explicit WindowFixture(bool withFaces = true,
                           const std::function<void(FaceFolder &)> &beforeWindows = {})
        : folder(withFaces) {
        if (beforeWindows)
            beforeWindows(folder);
        form = std::make_unique<TForm1>(game);
        overview = std::make_unique<TForm2>();
        form->setOverview(overview.get());
        overview->setPack(&pack);
        QObject::connect(&pack, &CurrentPack::itemsChanged, form.get(), &TForm1::packItemsChanged);
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("main window not active");
    }
    QString status() const { return statusText(*form); }
    QList<int> visibleSlots() const { return ::visibleSlots(*form); }

    FaceFolder folder;
    CurrentPack pack{CurrentPack::placesForThisProcess()}; // played from the folder
    BoxRecorder boxes;
    SleepRecorder sleeps;
    RecordingSoundOutput sound;
    FixedClock clock;
    Game game{sound};
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm2> overview;
};
