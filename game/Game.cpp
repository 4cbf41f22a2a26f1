#include "Game.h"

#include "ErrorMessage.h"
#include "FacePath.h"
#include "FrameClock.h"
#include "GameView.h"
#include "Latin1.h"

#include <QScopeGuard>

void Game::loadFace(int slot, int face) {
    m_view->loadFace(slot, face);
    m_faces[std::size_t(slot - 1)] = face; // only once the load has succeeded
}

int Game::landOnRandomFace(int slot) {
    const int face = int(m_random.draw(FacesPerDie)) + 1;
    loadFace(slot, face);
    return face;
}

void Game::setVisible(int slot, bool visible) {
    m_hidden[std::size_t(slot - 1)] = !visible; // first: the view may ask
    m_view->setDieVisible(slot, visible);
}

// Runs a throw, then tells the observers how it ended. The dice are recorded as
// they land, so a throw run inside this one (a die clicked while a card's dice
// roll) changes nothing in this throw's report.
template <class Run> void Game::report(const QString &name, Run run) {
    FinishedThrow finished{name, {}, std::nullopt};
    try {
        run(finished.dice);
    } catch (const std::exception &) {
        finished.dice.clear();
        finished.error = currentErrorMessage();
        emit throwFinished(finished);
        throw;
    }
    emit throwFinished(finished);
}

void Game::start() {
    m_random.seed(clockSeed());
    for (int slot : {1, 2, 5, 6, 3, 4})
        landOnRandomFace(slot);
}

void Game::rollAnimation(int slot) {
    if (!isSlot(slot))
        return;
    for (int pass = 0; pass < AnimationPasses; ++pass) {
        for (int face = 1; face <= FacesPerDie; ++face) {
            loadFace(slot, face);
            m_view->repaintDie(slot);
            // Blocking, not a timer: input waits in the queue until a command lets
            // the message loop run.
            sleepBlocking(FrameDelayMs);
        }
    }
}

void Game::hideDice() {
    for (int slot = 1; slot <= SlotCount; ++slot)
        setVisible(slot, false);
    m_view->letMessagesRun();
}

void Game::showAllDice() {
    for (int slot : {2, 1, 3, 4, 5, 6})
        setVisible(slot, true);
    m_view->setStatus(QStringLiteral("Showing all dice"));
}

void Game::hideAllDice() {
    hideDice();
    m_view->setStatus(QStringLiteral("Hiding all dice"));
}

void Game::throwDie(int slot) {
    const SlotInfo &info = slotInfo(slot);
    report(latin1(info.throwName), [&](std::vector<LandedDie> &landed) {
        m_view->letMessagesRun();
        rollAnimation(slot);
        // The final face is painted by the message loop, once the command returns.
        landed.push_back({slot, landOnRandomFace(slot)});
        m_view->setStatus(latin1(info.throwText));
    });
}

void Game::throwDieByKey(int slot) {
    if (!isVisible(slot))
        setVisible(slot, true);
    throwDie(slot);
}

void Game::throwCard(ThrowId card) {
    const ThrowRow &row = throwRow(card);
    report(latin1(row.status), [&](std::vector<LandedDie> &landed) {
        m_sound.play(row.sound, m_view->soundOn());
        // Unlocked however the throw ends, so that the cards still take clicks after a face failed.
        m_view->setAttackAreaEnabled(false);
        const auto unlock = qScopeGuard([this] { m_view->setAttackAreaEnabled(true); });
        hideDice();
        for (int slot : row.thrown())
            setVisible(slot, true);
        for (int slot : row.thrown()) {
            rollAnimation(slot);
            landed.push_back({slot, landOnRandomFace(slot)});
            if (slot != row.thrown().back() || row.repaintLastFace)
                m_view->repaintDie(slot);
        }
        m_view->letMessagesRun();
        m_view->setStatus(latin1(row.status));
    });
}

void Game::playAboutSound() {
    m_sound.play(AboutCue, m_view->soundOn());
}
