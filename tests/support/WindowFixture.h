#pragma once

#include "CardButton.h"
#include "FrameClock.h"
#include "StretchImage.h"
#include "TestSupport.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QGroupBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

// The program's two windows over a temporary face folder, with message boxes,
// sounds and (optionally) frame waits recorded instead of shown, played or slept.
struct WindowFixture {
    explicit WindowFixture(bool withFaces = true) : folder(withFaces) {
        form = std::make_unique<TForm1>(sound);
        overview = std::make_unique<TForm2>();
        form->setOverview(overview.get());
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("main window not active");
    }
    QString status() const { return form->StatusBar1->currentMessage(); }
    QList<int> visibleSlots() const {
        QList<int> visible;
        for (int slot = 1; slot <= 6; ++slot)
            if (form->dice().die(slot)->isVisible())
                visible.append(slot);
        return visible;
    }

    FaceFolder folder;
    BoxRecorder boxes;
    SleepRecorder sleeps;
    RecordingSoundOutput sound;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm2> overview;
};
