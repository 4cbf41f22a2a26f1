#pragma once

#include "CardKeys.h"

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// Card keys typed in the program's windows (the main window, the overview and
// the throw log): letters on their way to a card are taken here, everything
// else goes on as before. A completed card is handed to `press`; a letter
// typed behind a modal box, into a text field or with Ctrl, Alt or Meta held
// is left alone, and so is a key held down (its repeats).
class CardKeyboard : public QObject {
    Q_OBJECT
public:
    using Press = std::function<void(ThrowId)>;
    explicit CardKeyboard(Press press, QObject *parent = nullptr);
    ~CardKeyboard() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool takeKey(QWidget *receiver, QKeyEvent *key);

    Press m_press;
    CardTyping m_typing;
};

// The object names of the windows in which cards take their keys.
inline constexpr const char *CardKeyWindows[] = {"Form1", "Form2", "ThrowLogWindow",
                                                 "FacesAndSoundsWindow"};
