#pragma once

#include "CardButton.h"
#include "FrameClock.h"
#include "Random.h"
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

inline QString statusText(const TForm1 &form) {
    return form.StatusBar1->currentMessage();
}

// The slots whose dice are visible, in slot order.
inline QList<int> visibleSlots(TForm1 &form) {
    QList<int> visible;
    for (int slot = 1; slot <= 6; ++slot)
        if (form.dice().die(slot)->isVisible())
            visible.append(slot);
    return visible;
}

// The program's two windows over a temporary face folder, with message boxes,
// sounds and frame waits recorded instead of shown, played or slept, and the
// clock that seeds the generator fixed. `beforeWindows` may change the folder
// before the windows are made.
struct WindowFixture {
    explicit WindowFixture(bool withFaces = true,
                           const std::function<void(FaceFolder &)> &beforeWindows = {})
        : folder(withFaces) {
        if (beforeWindows)
            beforeWindows(folder);
        form = std::make_unique<TForm1>(sound, random);
        overview = std::make_unique<TForm2>();
        form->setOverview(overview.get());
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("main window not active");
    }
    QString status() const { return statusText(*form); }
    QList<int> visibleSlots() const { return ::visibleSlots(*form); }

    FaceFolder folder;
    BoxRecorder boxes;
    SleepRecorder sleeps;
    RecordingSoundOutput sound;
    FixedClock clock;
    RandomGenerator random;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm2> overview;
};
