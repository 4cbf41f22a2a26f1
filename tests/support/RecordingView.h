#pragma once

#include "FrameClock.h"
#include "GameView.h"

#include <QStringList>
#include <functional>

// A screen for the game that records, in order, every request it gets and
// every frame wait: "load 2 5" (slot 2 shows face 5), "repaint 2", "show 2",
// "hide 2", "status Zombie Throw", "area off", "area on", "messages",
// "wait 40". Its hooks stand in for what a window would do at that point: a
// failed load or painting throws, and queued input runs when messages do.
class RecordingView : public GameView {
public:
    RecordingView()
        : m_sleeps(sleepHook, [this](int ms) { steps.append(QStringLiteral("wait %1").arg(ms)); }) {
    }

    QStringList steps;
    bool sound = true; // the "Sound FX" switch
    std::function<void(int slot, int face)> onLoad;
    std::function<void(int slot)> onRepaint;
    std::function<void()> onMessages;

    void loadFace(int slot, int face) override {
        if (onLoad)
            onLoad(slot, face); // throws before the face counts as shown
        steps.append(QStringLiteral("load %1 %2").arg(slot).arg(face));
    }
    void repaintDie(int slot) override {
        steps.append(QStringLiteral("repaint %1").arg(slot));
        if (onRepaint)
            onRepaint(slot);
    }
    void setDieVisible(int slot, bool visible) override {
        steps.append(QStringLiteral("%1 %2").arg(visible ? "show" : "hide").arg(slot));
    }
    void setStatus(const QString &text) override { steps.append(QStringLiteral("status ") + text); }
    void setAttackAreaEnabled(bool enabled) override {
        steps.append(enabled ? QStringLiteral("area on") : QStringLiteral("area off"));
    }
    bool soundOn() const override { return sound; }
    void letMessagesRun() override {
        steps.append(QStringLiteral("messages"));
        if (onMessages)
            onMessages();
    }

    // Only the steps that start with one of `kinds` ("load", "status", ...).
    QStringList only(const QStringList &kinds) const {
        QStringList kept;
        for (const QString &step : steps)
            for (const QString &kind : kinds)
                if (step.startsWith(kind + QLatin1Char(' ')) || step == kind)
                    kept.append(step);
        return kept;
    }

private:
    ScopedHook<SleepHook> m_sleeps;
};
